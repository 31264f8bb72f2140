#include "app/window/camera_matrices.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"

namespace app::window {

CameraMatrices CameraMatrices::For(const engine::Camera& camera, float aspect) {
  CameraMatrices m;
  const engine::Transform& t = camera.GetTransform();
  m.Position = t.Position();
  m.Forward = t.Forward();
  m.Up = t.Up();
  m.Right = t.Right();
  m.View = glm::lookAtLH(m.Position, m.Position + m.Forward, m.Up);
  // A near plane at or behind the eye, or a far plane in front of it, has no projection; keep
  // the picture drawable with the nearest sensible values.
  float nearPlane = std::max(camera.nearClipPlane, 0.001f);
  float farPlane = std::max(camera.farClipPlane, nearPlane * 1.001f);
  float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f) * engine::math::DEG_TO_RAD;
  m.Projection = glm::perspectiveLH_NO(fov, std::max(aspect, 1e-4f), nearPlane, farPlane);
  m.ViewProjection = m.Projection * m.View;
  return m;
}

}  // namespace app::window
