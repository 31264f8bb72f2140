#pragma once
// NavPath: the result of a path query — the corners to walk through and how far they get.
#include <vector>

#include "engine/math/types.h"

namespace engine {

enum class NavPathStatus {
  // The path ends at the destination.
  Complete,
  // The destination cannot be reached: the path ends at the reachable point closest to it.
  Partial,
  // No path: the start or the destination is not near the mesh (or there is no mesh).
  Invalid,
};

const char* ToString(NavPathStatus status);

struct NavPath {
  // World-space points on the mesh, from the (snapped) start to the end; empty when Invalid.
  std::vector<Vector3> Corners;
  NavPathStatus Status = NavPathStatus::Invalid;

  // Sum of the straight segments between the corners, metres; 0 for fewer than two corners.
  float Length() const;
  void Clear() {
    Corners.clear();
    Status = NavPathStatus::Invalid;
  }
};

}  // namespace engine
