#pragma once
// Triangle meshes as the renderer, the physics mesh collider and the navigation bake read them:
// built-in primitives (unit sized, centred on the origin) and OBJ files from assets/meshes/.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/types.h"

namespace engine {

struct MeshData {
  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<unsigned> indices;  // three per triangle, clockwise seen from the front (left-handed)
};

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

// "box", "sphere", "capsule", "cylinder", "plane", "quad"; false for another name.
bool PrimitiveFromName(const std::string& name, PrimitiveType& out);
// Box and sphere span 1 m; capsule and cylinder are 2 m tall with radius 0.5; the plane is
// 10 × 10 m facing +Y; the quad is 1 × 1 m facing −Z (towards a camera looking along +Z).
std::shared_ptr<const MeshData> GetPrimitiveMesh(PrimitiveType type);

// Loads an OBJ file (positions, normals, texture coordinates, polygon faces fanned into
// triangles). Returns nullptr and sets `error` (naming the file and line) on failure.
std::shared_ptr<const MeshData> LoadObjMesh(const std::string& path, std::string& error);

}  // namespace engine
