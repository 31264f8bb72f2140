#pragma once
// Which lights shade which mesh. A shader pass takes at most MAX_LIGHTS lights, so each mesh
// gets the directional lights first and then the point and spot lights that reach its bounding
// sphere, strongest there first. A house with dozens of lamps stays correct wherever the
// player stands, as long as no mesh is reached by more than MAX_LIGHTS of them at once.
#include <vector>

#include "engine/math/types.h"
#include "engine/render/light.h"

namespace app::window {

inline constexpr int MAX_LIGHTS = 8;

// A light as the shader reads it, in world space.
struct ShadedLight {
  engine::LightType Type = engine::LightType::Point;
  engine::Vector3 Position{0.0f};
  engine::Vector3 Direction{0.0f, 0.0f, 1.0f};  // where the light shines (spot, directional)
  engine::Vector3 Radiance{1.0f};               // colour × intensity
  float Range = 10.0f;                          // metres, > 0
  float CosOuter = -1.0f;                       // spot: cosine of half the cone
  float CosInner = -1.0f;                       // spot: full strength inside this
};

// Every active, enabled light with some intensity.
std::vector<ShadedLight> GatherLights();

// Indices into `lights` for a sphere (world centre, radius), at most maxCount.
std::vector<int> SelectLights(const std::vector<ShadedLight>& lights, const engine::Vector3& center, float radius,
                              int maxCount = MAX_LIGHTS);

}  // namespace app::window
