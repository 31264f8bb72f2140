#pragma once
// Everything a character mover is created with. The capsule always stands upright (+Y).
#include <cstdint>

#include "engine/math/types.h"

namespace engine {

struct MoverSettings {
  Vector3 Position{0.0f, 0.0f, 0.0f};  // world position of the mover's object (metres)
  Vector3 Centre{0.0f, 0.0f, 0.0f};    // capsule centre relative to Position, world axes
  float Height = 2.0f;                 // end to end, >= 2 * Radius
  float Radius = 0.5f;                 // > 0
  float SkinWidth = 0.08f;             // gap kept to surfaces, > 0 and < Radius
  float StepOffset = 0.3f;             // tallest obstacle stepped onto, >= 0
  float SlopeLimit = 45.0f;            // degrees; steeper surfaces block like walls
  float MinMoveDistance = 0.001f;      // shorter moves are ignored
  int Layer = 0;
  bool Enabled = true;
  uint64_t UserId = 0;    // opaque: the mover component...
  uint64_t ObjectId = 0;  // ...and its object
};

}  // namespace engine
