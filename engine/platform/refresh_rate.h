#pragma once
// A display refresh rate as an exact fraction, since rates such as 59.94 Hz are 60000/1001.

namespace engine {

struct RefreshRate {
  // Frames per Denominator seconds; Denominator > 0.
  unsigned Numerator = 60;
  unsigned Denominator = 1;

  // Hertz.
  double Hz() const { return Denominator == 0 ? 0.0 : static_cast<double>(Numerator) / Denominator; }
  friend bool operator==(const RefreshRate&, const RefreshRate&) = default;
};

}  // namespace engine
