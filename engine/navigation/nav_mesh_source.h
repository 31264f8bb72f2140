#pragma once
// NavMeshSource: marks its object's shape as input of the scene's navigation bake. The shape is
// a box in the object's local space (Center, Size), so the default unit box is the object's own
// scaled extent — what a "box" primitive or a default box collider on it covers. Code may give a
// triangle mesh (local space) instead. Walkable: a floor, ramp or stair whose upward faces become
// walkable where not steeper than the slope limit; otherwise an obstacle (walls, furniture).
// Sources are read when the NavigationSystem builds the scene's mesh (on scene load); moving or
// changing one later takes effect at the next NavigationSystem::Build. Only enabled sources on
// objects active in the hierarchy count.
//
// Designer fields: "walkable" (default true), "center" (metres, local, default 0),
// "size" (metres, local, full edge lengths, default 1 x 1 x 1).
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/types.h"

namespace engine {

class ComponentRegistry;
class NavGeometry;

class NavMeshSource : public Behaviour {
 public:
  static void Register(ComponentRegistry& registry);

  bool Walkable = true;
  Vector3 Center{0.0f, 0.0f, 0.0f};
  Vector3 Size{1.0f, 1.0f, 1.0f};

  // Replaces the box with triangles in the object's local space (three indices per triangle,
  // front face clockwise seen from the front, as everywhere in the engine).
  void SetMesh(std::vector<Vector3> localVertices, std::vector<int> indices);
  void ClearMesh();
  bool HasMesh() const { return !_meshIndices.empty(); }

  // Appends this source's triangles in world space, named by the object's path.
  void AppendTo(NavGeometry& geometry) const;

 private:
  std::vector<Vector3> _meshVertices;
  std::vector<int> _meshIndices;
};

}  // namespace engine
