#pragma once
// Camera: a view of the scene drawn by the window. Several cameras draw in order of depth (higher
// on top); a camera with a target name draws into that named picture instead of the screen.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

namespace engine {

class Camera : public Behaviour {
 public:
  static void Register(ComponentRegistry& registry);

  // The enabled camera tagged "MainCamera" that is active; nullptr when none.
  static Camera* Main();
  // Enabled cameras of active objects, lowest depth first.
  static std::vector<Camera*> AllCameras();

  void OnEnable() override;
  void OnDisable() override;

  // Screen pixel (origin bottom left) of a world point; z is the distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world, int screenWidth, int screenHeight) const;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;  // metres
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  Color backgroundColor{0.02f, 0.02f, 0.03f, 1.0f};
  bool clearColor = true;  // false: draw over the cameras below without clearing
  std::string targetTexture;  // empty: the screen
};

}  // namespace engine
