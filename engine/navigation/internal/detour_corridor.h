#pragma once
// DetourCorridor: one agent's path corridor (Detour's dtPathCorridor) in engine types: the
// polygons from the agent to its target, kept valid as the agent moves along the surface.
#include <memory>
#include <span>
#include <vector>

#include "engine/math/types.h"
#include "engine/navigation/internal/detour_nav_mesh.h"

class dtPathCorridor;

namespace engine::internal {

class DetourCorridor {
 public:
  explicit DetourCorridor(const DetourNavMesh& mesh);
  ~DetourCorridor();
  DetourCorridor(const DetourCorridor&) = delete;
  DetourCorridor& operator=(const DetourCorridor&) = delete;

  // Places the agent at a mesh location with no path (the corridor is its own polygon).
  void Reset(const MeshLocation& location);
  // A corridor from the current position (polys[0] must be the current polygon) to target,
  // which lies on polys.back().
  void SetPath(const Vector3& target, std::span<const PolyRef> polys);
  // Moves towards `desired` along the mesh surface, sliding along its edges; the new position
  // stays on the mesh and the corridor start follows it.
  void MovePosition(const Vector3& desired);

  Vector3 Position() const;
  Vector3 Target() const;
  PolyRef CurrentPoly() const;
  // The corners ahead, from the first one not at the current position to the target (if no more
  // than maxCorners). Returns false when the last corner written is not the target.
  bool FindCorners(std::vector<Vector3>& corners, int maxCorners);

 private:
  const DetourNavMesh& _mesh;
  std::unique_ptr<dtPathCorridor> _corridor;
  // Scratch for FindCorners, kept so a per-frame call does not allocate.
  std::vector<float> _points;
  std::vector<unsigned char> _flags;
  std::vector<PolyRef> _polys;
};

}  // namespace engine::internal
