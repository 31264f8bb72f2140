#pragma once
// ISwitcherState: a device that a switch drives; it is told the switch's new state (true on,
// false off).
class ISwitcherState {
 public:
  virtual ~ISwitcherState() = default;

  virtual void SwitcherState(bool state) = 0;
};
