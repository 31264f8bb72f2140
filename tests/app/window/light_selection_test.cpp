/*
 * Checks which lights are chosen to shade a mesh and in what order. Each case gives a list of
 * lights, a mesh radius around the origin and a limit, and expects indices into that list,
 * strongest first.
 */
#include <gtest/gtest.h>

#include "app/window/light_selection.h"

namespace {

using app::window::SelectLights;
using app::window::ShadedLight;
using engine::LightType;

ShadedLight Local(engine::Vector3 position, float range, float intensity = 1.0f) {
  ShadedLight l;
  l.Type = LightType::Point;
  l.Position = position;
  l.Range = range;
  l.Radiance = engine::Vector3(intensity);
  return l;
}

// No position or range is set, since a directional light reaches everything.
ShadedLight Sun(float intensity) {
  ShadedLight l;
  l.Type = LightType::Directional;
  l.Radiance = engine::Vector3(intensity);
  return l;
}

TEST(LightSelectionTest, PicksTheLightsThatReachTheMeshStrongestFirstUpToTheLimit) {
  struct Case {
    const char* Name;
    std::vector<ShadedLight> Lights;
    float Radius;
    int Max;
    std::vector<int> Expected;
  };
  // Reach is measured from the mesh's edge: a lamp 10 away with range 5 misses a mesh of radius
  // 0.5, as 9.5 is left, but reaches one of radius 6, as only 4 is left.
  const Case cases[] = {
      {"out of range is left out", {Local({0, 0, 10}, 5), Local({0, 0, 2}, 5)}, 0.5f, 8, {1}},
      {"a big mesh is reached at its edge", {Local({0, 0, 10}, 5)}, 6.0f, 8, {0}},
      {"nearer and brighter first", {Local({0, 0, 4}, 5), Local({0, 0, 1}, 5), Local({0, 0, 1}, 5, 3)}, 0, 8, {2, 1, 0}},
      {"the sun comes before any lamp", {Local({0, 0, 0.5f}, 5, 10), Sun(0.1f)}, 0, 8, {1, 0}},
      {"the limit keeps the strongest", {Local({0, 0, 3}, 5), Local({0, 0, 1}, 5), Local({0, 0, 2}, 5)}, 0, 2, {1, 2}},
      {"equal lights keep scene order", {Local({1, 0, 0}, 5), Local({-1, 0, 0}, 5)}, 0, 8, {0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(SelectLights(c.Lights, {0, 0, 0}, c.Radius, c.Max), c.Expected) << c.Name;
}

}  // namespace
