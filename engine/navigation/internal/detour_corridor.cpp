/*
 * Holds one agent's position, target and polygon list in a dtPathCorridor, converting between
 * Vector3 and Detour's float triples at every call. Reset has to give the corridor a position
 * before SetPath is of use, because setting a path replaces the polygons and target but leaves the
 * position alone. Moves and corner searches borrow the query and filter of the mesh, which is held
 * by reference and must outlive this object.
 */
#include "engine/navigation/internal/detour_corridor.h"

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

namespace engine::internal {

DetourCorridor::DetourCorridor(const DetourNavMesh& mesh)
    : _mesh(mesh), _corridor(std::make_unique<dtPathCorridor>()) {
  _corridor->init(DetourNavMesh::MAX_PATH_POLYS);
}

// Defined here because unique_ptr needs the complete dtPathCorridor to delete it, and the header
// only declares that class.
DetourCorridor::~DetourCorridor() = default;

void DetourCorridor::Reset(const MeshLocation& location) {
  const float pos[3] = {location.Point.x, location.Point.y, location.Point.z};
  _corridor->reset(location.Poly, pos);
}

void DetourCorridor::SetPath(const Vector3& target, std::span<const PolyRef> polys) {
  if (polys.empty()) return;
  const float end[3] = {target.x, target.y, target.z};
  _corridor->setCorridor(end, polys.data(), static_cast<int>(polys.size()));
}

void DetourCorridor::MovePosition(const Vector3& desired) {
  const float pos[3] = {desired.x, desired.y, desired.z};
  _corridor->movePosition(pos, _mesh.Query(), _mesh.Filter());
}

Vector3 DetourCorridor::Position() const {
  const float* p = _corridor->getPos();
  return {p[0], p[1], p[2]};
}

Vector3 DetourCorridor::Target() const {
  const float* p = _corridor->getTarget();
  return {p[0], p[1], p[2]};
}

PolyRef DetourCorridor::CurrentPoly() const { return _corridor->getFirstPoly(); }

bool DetourCorridor::FindCorners(std::vector<Vector3>& corners, int maxCorners) {
  corners.clear();
  if (maxCorners <= 0) return false;
  _points.resize(static_cast<size_t>(maxCorners) * 3);
  _flags.resize(static_cast<size_t>(maxCorners));
  _polys.resize(static_cast<size_t>(maxCorners));
  const int count = _corridor->findCorners(_points.data(), _flags.data(), _polys.data(), maxCorners, _mesh.Query(),
                                           _mesh.Filter());
  // Each corner takes three floats, so corner 1 is read from _points[3] to _points[5].
  for (int i = 0; i < count; ++i) corners.push_back({_points[3 * i], _points[3 * i + 1], _points[3 * i + 2]});
  // No corner left means the agent stands on the target.
  return count == 0 || (_flags[static_cast<size_t>(count) - 1] & DT_STRAIGHTPATH_END) != 0;
}

}  // namespace engine::internal
