#pragma once
// Interaction: an item that a lock can ask whether it is the one the lock needs and is in the
// hand right now. Items are matched by object identity, not by kind: `needId` is the instance
// identifier of the one item object that works on the lock.
class Interaction {
 public:
  virtual ~Interaction() = default;

  virtual bool CanUseItem(int needId) = 0;
};
