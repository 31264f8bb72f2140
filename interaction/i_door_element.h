#pragma once
// IDoorElement: a moving element that toggles between open and closed when asked. Scenes bind
// the implementers' OpenClose to event lists; no code calls it through this interface.
class IDoorElement {
 public:
  virtual ~IDoorElement() = default;

  virtual void OpenClose() = 0;
};
