#pragma once
// PostEffect: the camera's full-screen effect — a vignette that darkens the edges.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

namespace engine {

class PostEffect : public Behaviour {
 public:
  static void Register(ComponentRegistry& registry);

  bool vignetteEnabled = true;
  float vignetteIntensity = 0.45f;  // 0..1
  float vignetteSoftness = 0.2f;    // 0..1, larger is a wider fade
  Color vignetteColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace engine
