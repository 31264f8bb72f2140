/*
 * Builds the box list storey by storey: a floor of tiles, walls along z, walls along x, then
 * random furniture, and last the inner bounds. One generator runs through all storeys, so adding
 * or removing a draw shifts every later piece. Each storey yields 300 tiles, 190 wall segments and
 * 170 pieces of furniture, 1,980 boxes in all.
 */
#include "bench/physics/house_scenario.h"

#include <random>

namespace engine::bench {

HouseScenario BuildHouse(uint32_t seed) {
  HouseScenario house;
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  constexpr int STOREYS = 3;
  constexpr float STOREY_HEIGHT = 3.0f;
  constexpr float TILE = 1.5f;
  constexpr int TILES_X = 20;  // 30 m x 22.5 m
  constexpr int TILES_Z = 15;
  const float width = TILE * TILES_X;
  const float depth = TILE * TILES_Z;
  for (int storey = 0; storey < STOREYS; ++storey) {
    const float floorY = storey * STOREY_HEIGHT;
    for (int x = 0; x < TILES_X; ++x) {
      for (int z = 0; z < TILES_Z; ++z) {
        // Centred 0.1 m below floorY and 0.2 m thick, so the top face lies at floorY, where walls
        // and furniture stand.
        house.Boxes.push_back(
            {Vector3((x + 0.5f) * TILE, floorY - 0.1f, (z + 0.5f) * TILE), Vector3(TILE, 0.2f, TILE)});
      }
    }
    // Wall segments on a 3 m grid, every third one left out as a door.
    int segment = 0;
    for (float x = 0.0f; x <= width; x += 3.0f) {
      for (float z = 0.0f; z < depth; z += 1.5f) {
        if (++segment % 3 == 0) continue;
        house.Boxes.push_back({Vector3(x, floorY + 1.5f, z + 0.75f), Vector3(0.2f, 3.0f, 1.5f)});
      }
    }
    // segment carries on from the loop above, at 165, so 40 of these 120 segments become gaps.
    for (float z = 0.0f; z <= depth; z += 4.5f) {
      for (float x = 0.0f; x < width; x += 1.5f) {
        if (++segment % 3 == 0) continue;
        house.Boxes.push_back({Vector3(x + 0.75f, floorY + 1.5f, z), Vector3(1.5f, 3.0f, 0.2f)});
      }
    }
    // Furniture and clutter.
    for (int i = 0; i < 170; ++i) {
      const Vector3 size(0.2f + unit(random) * 1.5f, 0.2f + unit(random) * 1.8f, 0.2f + unit(random) * 1.5f);
      house.Boxes.push_back({Vector3(unit(random) * width, floorY + size.y * 0.5f, unit(random) * depth), size});
    }
  }
  house.Min = Vector3(0.5f, 0.5f, 0.5f);
  house.Max = Vector3(width - 0.5f, STOREYS * STOREY_HEIGHT - 0.5f, depth - 0.5f);
  return house;
}

}  // namespace engine::bench
