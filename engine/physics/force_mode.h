#pragma once
// How a force given to a body turns into a velocity change. The change is computed when the force is
// added, with the fixed step 0.02 s and the mass at that moment, and applied once at the next step.
namespace engine {

enum class ForceMode {
  Force,          // newtons: dv = F * dt / mass
  Acceleration,   // m/s²: dv = F * dt (mass ignored)
  Impulse,        // N·s: dv = F / mass
  VelocityChange  // m/s: dv = F (mass ignored)
};

}  // namespace engine
