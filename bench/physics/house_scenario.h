#pragma once
// A house-sized static world of about 2,000 boxes: three storeys of floor tiles, outer and inner walls
// with door gaps, and furniture, laid out from a fixed seed so every run measures the same world.
#include <cstdint>
#include <vector>

#include "engine/math/types.h"

namespace engine::bench {

struct ScenarioBox {
  Vector3 Centre;
  Vector3 Size;
};

struct HouseScenario {
  std::vector<ScenarioBox> Boxes;
  Vector3 Min;  // bounds of the inside, for placing query origins
  Vector3 Max;
};

HouseScenario BuildHouse(uint32_t seed = 7);

}  // namespace engine::bench
