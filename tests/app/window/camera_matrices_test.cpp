/*
 * Checks the matrices used for drawing against the camera's own screen maths and against the
 * expected depth range. The first test projects world points both ways and compares pixels; the
 * second measures depth along the view axis. Each test builds its camera in a world of its own.
 */
#include <gtest/gtest.h>

#include "app/window/camera_matrices.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "tests/support/test_world.h"

namespace {

// The drawing and the game's own screen maths put a world point on the same pixel.
TEST(CameraMatricesTest, ProjectionAgreesWithWorldToScreenPoint) {
  testing_support::TestWorld world;
  engine::SceneObject* o = world.Engine().CreateObject("camera");
  o->GetTransform().SetLocalPosition({1, 2, -3});
  o->GetTransform().SetLocalEulerAngles({15, 30, 5});
  o->GetTransform().SetLocalScale({2, 2, 2});  // scale must not change the view
  auto* camera = o->AddComponent<engine::Camera>();
  camera->fieldOfView = 50;
  const int width = 1280, height = 720;
  auto m = app::window::CameraMatrices::For(*camera, static_cast<float>(width) / height);
  const engine::Vector3 points[] = {{1, 2, 5}, {3, 1, 4}, {-2, 4, 8}, {2.5f, 2.2f, 0}};
  for (const engine::Vector3& p : points) {
    engine::Vector3 expected = camera->WorldToScreenPoint(p, width, height);
    ASSERT_GT(expected.z, 0) << "test point behind the camera";
    glm::vec4 clip = m.ViewProjection * glm::vec4(p, 1);
    // Dividing by w brings the visible range to -1..1 on each axis. The checks below turn that
    // into pixels: an x of 0 becomes (0 * 0.5 + 0.5) * 1280 = 640, the middle of the width.
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * width, expected.x, 0.05f);
    EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * height, expected.y, 0.05f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
  }
}

TEST(CameraMatricesTest, DepthGrowsAwayFromTheCameraBetweenTheClipPlanes) {
  testing_support::TestWorld world;
  auto* camera = world.Engine().CreateObject("camera")->AddComponent<engine::Camera>();
  camera->nearClipPlane = 0.5f;
  camera->farClipPlane = 50;
  auto m = app::window::CameraMatrices::For(*camera, 16.0f / 9.0f);
  // The camera has no position or rotation set, so z here is the distance straight ahead of it.
  auto depth = [&](float z) {
    glm::vec4 c = m.ViewProjection * glm::vec4(0, 0, z, 1);
    return c.z / c.w;
  };
  // The near plane must land on -1 and the far plane on 1, which is OpenGL's default clip range.
  EXPECT_NEAR(depth(0.5f), -1.0f, 1e-4f);
  EXPECT_NEAR(depth(50), 1.0f, 1e-4f);
  EXPECT_LT(depth(2), depth(10));
}

}  // namespace
