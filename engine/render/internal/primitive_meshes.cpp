/*
 * Builds the built-in shapes in code and hands out one shared copy of each. Flat shapes are put
 * together from quads with a given normal. Round shapes come from turning a profile around the Y
 * axis, after which triangles are oriented outwards and vertex normals summed from them. A shape
 * is built on its first request, under a lock, and then kept until the program ends.
 */
#include <cmath>
#include <map>
#include <mutex>

#include "engine/math/math.h"
#include "engine/render/mesh_data.h"

namespace engine {
namespace {

// Appends a parallelogram spanned by `u` and `v` from `origin`. It never reuses existing vertices,
// so neighbouring box faces keep separate normals and a hard edge. `normal` is stored as given, so
// pass unit length; it also decides the winding.
void AddQuad(MeshData& m, Vector3 origin, Vector3 u, Vector3 v, Vector3 normal) {
  unsigned base = static_cast<unsigned>(m.positions.size());
  Vector3 corners[4] = {origin, origin + u, origin + u + v, origin + v};
  Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    m.positions.push_back(corners[i]);
    m.normals.push_back(normal);
    m.uvs.push_back(uv[i]);
  }
  // Winding convention of every mesh: cross(p1 - p0, p2 - p0) points out of the surface.
  const unsigned order[6] = {0, 1, 2, 0, 2, 3};
  // If u × v points against the normal, the indices are written backwards, as 3 2 0 2 1 0. The
  // "quad" shape needs this: its u is +X and its v is +Y, giving +Z, but it faces −Z.
  bool flip = math::Dot(math::Cross(u, v), normal) < 0.0f;
  for (int i = 0; i < 6; ++i) m.indices.push_back(base + (flip ? order[5 - i] : order[i]));
}

MeshData MakeBox() {
  MeshData m;
  m.name = "box";
  const float h = 0.5f;
  AddQuad(m, {-h, -h, h}, {2 * h, 0, 0}, {0, 2 * h, 0}, {0, 0, 1});
  AddQuad(m, {h, -h, -h}, {-2 * h, 0, 0}, {0, 2 * h, 0}, {0, 0, -1});
  AddQuad(m, {h, -h, h}, {0, 0, -2 * h}, {0, 2 * h, 0}, {1, 0, 0});
  AddQuad(m, {-h, -h, -h}, {0, 0, 2 * h}, {0, 2 * h, 0}, {-1, 0, 0});
  AddQuad(m, {-h, h, -h}, {0, 0, 2 * h}, {2 * h, 0, 0}, {0, 1, 0});
  AddQuad(m, {-h, -h, -h}, {2 * h, 0, 0}, {0, 0, 2 * h}, {0, -1, 0});
  return m;
}

// A surface of revolution around +Y from a profile of (radius, height) points.
MeshData MakeLathe(const std::string& name, const std::vector<Vector2>& profile, int segments) {
  MeshData m;
  m.name = name;
  int rings = static_cast<int>(profile.size());
  for (int r = 0; r < rings; ++r) {
    // One column more than there are segments: the seam is stored twice at the same place, with u
    // = 0 and u = 1, so the last strip does not run the texture backwards. 24 segments give 25
    // vertices per ring.
    for (int s = 0; s <= segments; ++s) {
      float a = 2.0f * math::PI * static_cast<float>(s) / static_cast<float>(segments);
      Vector3 p{profile[r].x * std::sin(a), profile[r].y, profile[r].x * std::cos(a)};
      m.positions.push_back(p);
      // v follows the index of the profile point, not its height; dividing by rings - 1 means a
      // profile needs at least two points.
      m.uvs.push_back({static_cast<float>(s) / static_cast<float>(segments),
                       static_cast<float>(r) / static_cast<float>(rings - 1)});
    }
  }
  m.normals.assign(m.positions.size(), kVectorZero);
  for (int r = 0; r + 1 < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // The four corners of one cell, a and b on this ring, c and d on the next. With 24 segments,
      // r = 1 and s = 2 give a = 27, b = 28, c = 52, d = 53.
      unsigned a = static_cast<unsigned>(r * (segments + 1) + s), b = a + 1;
      unsigned c = a + static_cast<unsigned>(segments + 1), d = c + 1;
      for (unsigned i : {a, c, b, b, c, d}) m.indices.push_back(i);
    }
  }
  // The solids are convex around the origin: orient each triangle away from it, and drop the
  // degenerate ones at the poles.
  std::vector<unsigned> kept;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    unsigned t[3] = {m.indices[i], m.indices[i + 1], m.indices[i + 2]};
    Vector3 p0 = m.positions[t[0]], p1 = m.positions[t[1]], p2 = m.positions[t[2]];
    Vector3 n = math::Cross(p1 - p0, p2 - p0);
    // At a pole the ring shrinks to a point, so one triangle of each cell has no area. The
    // threshold is above zero because the sine of a float pi is not exactly 0.
    if (math::SqrMagnitude(n) < 1e-12f) continue;
    // The sum is three times the triangle's centre, which is enough for a sign test. Swapping two
    // corners reverses the winding.
    if (math::Dot(n, p0 + p1 + p2) < 0.0f) std::swap(t[1], t[2]);
    kept.insert(kept.end(), t, t + 3);
  }
  m.indices = kept;
  // Smooth normals from the faces around each vertex.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vector3 p0 = m.positions[m.indices[i]], p1 = m.positions[m.indices[i + 1]], p2 = m.positions[m.indices[i + 2]];
    Vector3 n = math::Cross(p1 - p0, p2 - p0);
    // The cross product is left unnormalized: its length is twice the triangle's area, so larger
    // faces weigh more in the sum.
    for (int k = 0; k < 3; ++k) m.normals[m.indices[i + k]] += n;
  }
  for (auto& n : m.normals) n = math::Normalize(n);
  return m;
}

MeshData MakeSphere() {
  std::vector<Vector2> profile;
  const int rings = 12;
  // Runs from the bottom pole (0, -0.5) through the equator (0.5, 0) at i = 6 to the top pole (0,
  // 0.5), 13 points in all.
  for (int i = 0; i <= rings; ++i) {
    float t = math::PI * static_cast<float>(i) / rings;
    profile.push_back({0.5f * std::sin(t), -0.5f * std::cos(t)});
  }
  return MakeLathe("sphere", profile, 24);
}

MeshData MakeCapsule() {
  std::vector<Vector2> profile;
  const int cap = 6;
  // The lower half sphere, from (0, -1) out to (0.5, -0.5). The next loop starts at (0.5, 0.5), so
  // the straight wall is the single strip between the two loops.
  for (int i = 0; i <= cap; ++i) {
    float t = 0.5f * math::PI * static_cast<float>(i) / cap;
    profile.push_back({0.5f * std::sin(t), -0.5f - 0.5f * std::cos(t)});
  }
  for (int i = 0; i <= cap; ++i) {
    float t = 0.5f * math::PI * static_cast<float>(i) / cap;
    profile.push_back({0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)});
  }
  return MakeLathe("capsule", profile, 24);
}

MeshData MakeCylinder() {
  // The profile starts and ends on the axis, so the same lathe also closes both caps.
  return MakeLathe("cylinder", {{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}, 24);
}

MeshData MakePlane() {
  MeshData m;
  m.name = "plane";
  AddQuad(m, {-5, 0, -5}, {0, 0, 10}, {10, 0, 0}, {0, 1, 0});
  return m;
}

MeshData MakeQuad() {
  MeshData m;
  m.name = "quad";
  AddQuad(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  return m;
}

}  // namespace

bool PrimitiveFromName(const std::string& name, PrimitiveType& out) {
  // The match is case sensitive, and `out` stays untouched when the name is unknown.
  static const std::map<std::string, PrimitiveType> names = {
      {"box", PrimitiveType::Box},         {"sphere", PrimitiveType::Sphere}, {"capsule", PrimitiveType::Capsule},
      {"cylinder", PrimitiveType::Cylinder}, {"plane", PrimitiveType::Plane}, {"quad", PrimitiveType::Quad}};
  auto it = names.find(name);
  if (it == names.end()) return false;
  out = it->second;
  return true;
}

std::shared_ptr<const MeshData> GetPrimitiveMesh(PrimitiveType type) {
  static std::mutex mutex;
  static std::map<PrimitiveType, std::shared_ptr<const MeshData>> cache;
  // Held while building, so a shape is made once even if two threads ask together. The result is
  // const, so holders can read it after the lock is released.
  std::lock_guard lock(mutex);
  // A first request inserts an empty slot, which the switch fills through this reference.
  auto& slot = cache[type];
  if (!slot) {
    switch (type) {
      case PrimitiveType::Box: slot = std::make_shared<MeshData>(MakeBox()); break;
      case PrimitiveType::Sphere: slot = std::make_shared<MeshData>(MakeSphere()); break;
      case PrimitiveType::Capsule: slot = std::make_shared<MeshData>(MakeCapsule()); break;
      case PrimitiveType::Cylinder: slot = std::make_shared<MeshData>(MakeCylinder()); break;
      case PrimitiveType::Plane: slot = std::make_shared<MeshData>(MakePlane()); break;
      case PrimitiveType::Quad: slot = std::make_shared<MeshData>(MakeQuad()); break;
    }
  }
  return slot;
}

}  // namespace engine
