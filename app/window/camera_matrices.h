#pragma once
// CameraMatrices: the left-handed view and projection of a camera (+X right, +Y up, +Z forward
// in view space; GL clip depth −1..1). A point drawn with them lands on the pixel that
// Camera::WorldToScreenPoint names, so the picture and the game's own screen maths agree.
#include "engine/math/types.h"

namespace engine {
class Camera;
}

namespace app::window {

struct CameraMatrices {
  glm::mat4 View{1.0f};
  glm::mat4 Projection{1.0f};
  glm::mat4 ViewProjection{1.0f};
  engine::Vector3 Position{0.0f};
  engine::Vector3 Right{1.0f, 0.0f, 0.0f};
  engine::Vector3 Up{0.0f, 1.0f, 0.0f};
  engine::Vector3 Forward{0.0f, 0.0f, 1.0f};

  // aspect = width / height of the picture, > 0. The object's scale does not affect the view.
  static CameraMatrices For(const engine::Camera& camera, float aspect);
};

}  // namespace app::window
