#pragma once
// Navigation geometry built in code for tests and benchmarks: floors are walkable boxes with their
// top at y = 0, walls are obstacle boxes 3 m high and 0.2 m thick, doorways are gaps in walls.
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/navigation/nav_geometry.h"

namespace engine::nav_test {

inline constexpr float WALL_HEIGHT = 3.0f;
inline constexpr float WALL_THICKNESS = 0.2f;

// A gap in a wall, as a range along the wall's length.
struct Gap {
  float From;
  float To;
};

// A wall along Z at x, from z0 to z1, with doorway gaps.
inline void AddWallAlongZ(NavGeometry& geometry, float x, float z0, float z1, std::initializer_list<Gap> gaps = {}) {
  float start = z0;
  const float h = WALL_THICKNESS * 0.5f;
  std::vector<Gap> all(gaps);
  all.push_back({z1, z1});
  for (const Gap& gap : all) {
    if (gap.From > start) {
      geometry.AddBoxMinMax("wall", {x - h, -0.2f, start}, {x + h, WALL_HEIGHT, gap.From}, false);
    }
    start = gap.To;
  }
}

// A wall along X at z, from x0 to x1, with doorway gaps.
inline void AddWallAlongX(NavGeometry& geometry, float z, float x0, float x1, std::initializer_list<Gap> gaps = {}) {
  float start = x0;
  const float h = WALL_THICKNESS * 0.5f;
  std::vector<Gap> all(gaps);
  all.push_back({x1, x1});
  for (const Gap& gap : all) {
    if (gap.From > start) {
      geometry.AddBoxMinMax("wall", {start, -0.2f, z - h}, {gap.From, WALL_HEIGHT, z + h}, false);
    }
    start = gap.To;
  }
}

// Three rooms in a row along +X, each 8 m deep (z 0..8), walls centred on the room borders:
//   A: x 0..10 and B: x 10..20, joined by a doorway 1.2 m wide (z 3.4..4.6) in the wall at x = 10;
//   C: x 20..26, closed off from B by a solid wall at x = 20.
// With the default 0.4 m agent radius the walkable area of B ends at x = 19.5 next to C.
inline NavGeometry ThreeRooms() {
  NavGeometry geometry;
  geometry.AddBoxMinMax("floor", {-0.1f, -0.2f, -0.1f}, {26.1f, 0.0f, 8.1f}, true);
  AddWallAlongX(geometry, 0.0f, -0.1f, 26.1f);
  AddWallAlongX(geometry, 8.0f, -0.1f, 26.1f);
  AddWallAlongZ(geometry, 0.0f, -0.1f, 8.1f);
  AddWallAlongZ(geometry, 26.0f, -0.1f, 8.1f);
  AddWallAlongZ(geometry, 10.0f, 0.0f, 8.0f, {{3.4f, 4.6f}});
  AddWallAlongZ(geometry, 20.0f, 0.0f, 8.0f);
  return geometry;
}

inline const Vector3 ROOM_A_CENTER{5.0f, 0.0f, 4.0f};
inline const Vector3 ROOM_B_CENTER{15.0f, 0.0f, 4.0f};
inline const Vector3 ROOM_C_CENTER{23.0f, 0.0f, 4.0f};

// A floor (x 0..10) and a platform (x 14..20), both 4 m wide, joined by a ramp rising along +X
// at `degrees` from the floor's edge to the platform's.
inline NavGeometry RampToPlatform(float degrees) {
  NavGeometry geometry;
  const float run = 4.0f;
  const float rise = run * std::tan(degrees * math::DEG_TO_RAD);
  geometry.AddBoxMinMax("floor", {0.0f, -0.2f, 0.0f}, {10.0f, 0.0f, 4.0f}, true);
  geometry.AddBoxMinMax("platform", {14.0f, rise - 0.2f, 0.0f}, {20.0f, rise, 4.0f}, true);
  const float angle = degrees * math::DEG_TO_RAD;
  const Vector3 normal{-std::sin(angle), std::cos(angle), 0.0f};
  const Vector3 topCentre{10.0f + run * 0.5f, rise * 0.5f, 2.0f};
  geometry.AddBox("ramp", topCentre - normal * 0.1f, glm::angleAxis(angle, Vector3{0.0f, 0.0f, 1.0f}),
                  {run / std::cos(angle), 0.2f, 4.0f}, true);
  return geometry;
}

// A house-sized floor plan: a grid of square rooms with a doorway in every inner wall, placed
// alternately near one end or the other so that long paths zigzag, and a table in each room.
inline NavGeometry RoomGrid(int roomsX, int roomsZ, float roomSize) {
  NavGeometry geometry;
  const float width = roomsX * roomSize;
  const float depth = roomsZ * roomSize;
  geometry.AddBoxMinMax("floor", {-0.1f, -0.2f, -0.1f}, {width + 0.1f, 0.0f, depth + 0.1f}, true);
  AddWallAlongX(geometry, 0.0f, -0.1f, width + 0.1f);
  AddWallAlongX(geometry, depth, -0.1f, width + 0.1f);
  AddWallAlongZ(geometry, 0.0f, -0.1f, depth + 0.1f);
  AddWallAlongZ(geometry, width, -0.1f, depth + 0.1f);
  const float door = 1.2f;
  for (int ix = 1; ix < roomsX; ++ix) {
    for (int iz = 0; iz < roomsZ; ++iz) {
      const float z0 = iz * roomSize;
      const float at = ((ix + iz) % 2 == 0) ? z0 + 1.5f : z0 + roomSize - 1.5f - door;
      AddWallAlongZ(geometry, ix * roomSize, z0, z0 + roomSize, {{at, at + door}});
    }
  }
  for (int iz = 1; iz < roomsZ; ++iz) {
    for (int ix = 0; ix < roomsX; ++ix) {
      const float x0 = ix * roomSize;
      const float at = ((ix + iz) % 2 == 0) ? x0 + roomSize - 1.5f - door : x0 + 1.5f;
      AddWallAlongX(geometry, iz * roomSize, x0, x0 + roomSize, {{at, at + door}});
    }
  }
  for (int ix = 0; ix < roomsX; ++ix) {
    for (int iz = 0; iz < roomsZ; ++iz) {
      const Vector3 centre{(ix + 0.5f) * roomSize, 0.4f, (iz + 0.5f) * roomSize};
      geometry.AddBox("table", centre, kQuaternionIdentity, {1.6f, 0.8f, 0.9f}, false);
    }
  }
  return geometry;
}

// The centre of a room of RoomGrid, beside its table.
inline Vector3 RoomGridPoint(int ix, int iz, float roomSize) {
  return {(ix + 0.5f) * roomSize, 0.0f, (iz + 0.5f) * roomSize + 2.0f};
}

}  // namespace engine::nav_test
