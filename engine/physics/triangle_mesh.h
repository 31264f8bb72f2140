#pragma once
// Geometry of a static mesh collider, in the collider's local space (metres). Every three indices make
// a triangle; its front face is the side that (v1 - v0) x (v2 - v0) points to, which is the clockwise
// side in the engine's left-handed coordinates. Ray casts do not hit back faces.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/types.h"

namespace engine {

struct TriangleMesh {
  std::vector<Vector3> Vertices;
  std::vector<uint32_t> Indices;  // a multiple of 3, each < Vertices.size()

  // Empty when usable, else what is wrong (for the caller to report with its file and object).
  std::string Validate() const;
};

}  // namespace engine
