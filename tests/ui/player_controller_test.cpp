// The keyboard-axis mover with its jump.
#include <gtest/gtest.h>

#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/ui/ui_test_world.h"
#include "ui/player_controller.h"

using ui_test::UiWorld;

namespace {

// Calls the mover every frame, as a scene binding would.
class EveryFrame : public engine::Behaviour {
 public:
  // The mover has no frame hook in use here, so without this call neither the axes nor the jump
  // key would be read.
  void OnFrame() override {
    if (mover) mover->ControllPlayer();
  }
  PlayerController* mover = nullptr;
};

// A body with the mover on it, in a world that gets its physics system here because UiWorld adds
// none. Gravity is off, so the vertical speed changes only through jumps and can be compared
// exactly.
struct Mover {
  explicit Mover(UiWorld& world) {
    world.Engine().AddSystem(std::make_unique<engine::PhysicsSystem>());
    object = world.Create("Mover");
    object->SetActive(false);
    body = object->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    object->AddComponent<engine::SphereCollider>();
    mover = object->AddComponent<PlayerController>();
    object->AddComponent<EveryFrame>()->mover = mover;
    object->SetActive(true);
  }
  engine::SceneObject* object;
  engine::Rigidbody* body;
  PlayerController* mover;
};

TEST(PlayerController, ASecondJumpWithinTheWaitIsIgnored) {
  UiWorld world(/*touchDevice=*/false);
  Mover m(world);
  world.Step();
  world.PressKey(engine::KeyCode::Space);
  world.Step();
  float afterFirst = m.body->GetVelocity().y;
  EXPECT_NEAR(afterFirst, 300.0f * 0.02f, 1e-3f) << "300 N on 1 kg for one 0.02 s step";
  // canJump holds the time from which the next jump is allowed, so taking off the wait gives the
  // time of the first jump.
  double jumpedAt = m.mover->canJump - m.mover->timeBeforeNextJump;
  world.StepSeconds(1.0);
  world.PressKey(engine::KeyCode::Space);
  world.Step();
  EXPECT_FLOAT_EQ(m.body->GetVelocity().y, afterFirst);
  // The ignored press must not restart the wait: canJump is still the first jump's time plus 1.2
  // s.
  EXPECT_FLOAT_EQ(m.mover->canJump, static_cast<float>(jumpedAt + 1.2));
  world.StepSeconds(0.5);  // 1.5 s after the first
  world.PressKey(engine::KeyCode::Space);
  world.Step();
  // 1.5 s is past the 1.2 s wait, so a second push of 6 adds to the first: 12 in all.
  EXPECT_NEAR(m.body->GetVelocity().y, 2 * afterFirst, 1e-3f);
}

TEST(PlayerController, TheAxesWalkAlongTheWorldAxesAndTurnTheObjectTowardsTheWay) {
  UiWorld world(/*touchDevice=*/false);
  Mover m(world);
  world.Step();
  world.Input().FeedKey(engine::KeyCode::D, true);
  world.StepSeconds(1.0);
  world.Input().FeedKey(engine::KeyCode::D, false);
  world.Step();
  // One second of walking covers 3 units; the tolerance of 0.06 is the way covered in 0.02 s at
  // that speed.
  EXPECT_NEAR(m.object->GetTransform().Position().x, 3.0f, 0.06f);
  EXPECT_NEAR(m.object->GetTransform().Forward().x, 1.0f, 1e-3f) << "turned to face +x";
}

}  // namespace
