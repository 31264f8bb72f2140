#pragma once
// SubjectInteraction: something the player's hand can act on. The targeting ray of PlayerVisible
// offers it to the hand button while it is in reach and not blocked; the hand button then either
// gives it to RightHand (IsPicked() true and it is a PickItem) or calls HandlerAction().
//
// IsBlockedAction is the object's own flag meaning "not available now": the ray ignores the
// object while it is set. Each implementer's HandlerAction returns while it is set, sets it when
// the object is spent or busy, and clears it when the object may be used again. It is false on
// creation.
class SubjectInteraction {
 public:
  virtual ~SubjectInteraction() = default;

  // The object's reaction to the hand button.
  virtual void HandlerAction() = 0;
  // True for a carried item: the hand button gives it to RightHand instead of HandlerAction.
  virtual bool IsPicked() = 0;

  bool IsBlockedAction = false;
};
