#pragma once
// Light: a point, spot or directional light the window's shading uses.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Behaviour {
 public:
  static void Register(ComponentRegistry& registry);
  static const std::vector<Light*>& AllLights();

  void OnEnable() override;
  void OnDisable() override;

  LightType type = LightType::Point;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float intensity = 1.0f;
  float range = 10.0f;      // metres, point and spot
  float spotAngle = 30.0f;  // degrees, full cone
  float shadowBias = 0.05f;
};

}  // namespace engine
