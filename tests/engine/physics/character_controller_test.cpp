/*
 * Exercises CharacterController as a component in a scene, with its transform, its messages and
 * its enabled state. ScenePhysics supplies the floor, boxes and player; a Walker or a local
 * Behaviour moves the player while the world steps, or the test calls Move itself. ContactLog
 * components record the trigger messages as text, and comparing whole lists catches repeated or
 * missing ones as well as a wrong order.
 */
#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/scene_physics_fixture.h"

namespace engine {
namespace {

using test::ContactLog;
using test::ScenePhysics;
using test::Walker;

TEST(CharacterController, WalksThroughATriggerAndBothSidesHearEnterAndExitOnce) {
  ScenePhysics s;
  s.Floor();
  // The doorway spans z 2.5..3.5, so a 6 m walk from z = 0 goes in and out again.
  SceneObject* door = s.Box("doorway", Vector3(0.0f, 1.0f, 3.0f), Vector3(2.0f, 2.0f, 1.0f));
  door->GetComponent<BoxCollider>()->SetTrigger(true);
  door->SetLayer(Layers::IGNORE_RAYCAST);
  auto* doorLog = door->AddComponent<ContactLog>();
  SceneObject* player = s.Player(Vector3(0.0f, 0.1f, 0.0f));
  auto* playerLog = player->AddComponent<ContactLog>();
  // The small downward part keeps the player in touch with the floor, which the grounded check
  // needs.
  player->AddComponent<Walker>()->PerFrame = Vector3(0.0f, -0.02f, 0.05f);
  s.World.Step(120);  // 6 m
  EXPECT_GT(player->GetTransform().Position().z, 5.5f);
  EXPECT_TRUE(player->GetComponent<CharacterController>()->IsGrounded());
  EXPECT_EQ(doorLog->Lines, (std::vector<std::string>{"trigger-enter player", "trigger-exit player"}));
  EXPECT_EQ(playerLog->Lines, (std::vector<std::string>{"trigger-enter doorway", "trigger-exit doorway"}));
}

TEST(CharacterController, DeactivatedInsideATriggerTheTriggerHearsItLeave) {
  ScenePhysics s;
  s.Floor();
  SceneObject* zone = s.Box("zone", Vector3(0.0f, 1.0f, 0.0f), Vector3(4.0f, 2.0f, 4.0f));
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  SceneObject* player = s.Player(Vector3(0.0f, 0.1f, 0.0f));
  auto* playerLog = player->AddComponent<ContactLog>();
  // The player has to be heard entering first, or there would be nothing to leave.
  s.World.StepSeconds(0.1);
  player->SetActive(false);
  s.World.StepSeconds(0.1);
  EXPECT_EQ(zoneLog->Lines, (std::vector<std::string>{"trigger-enter player", "trigger-exit player"}));
  // The inactive player gets no messages.
  EXPECT_EQ(playerLog->Lines, std::vector<std::string>{"trigger-enter zone"});
  player->SetActive(true);
  s.World.StepSeconds(0.1);
  // Coming back inside the zone counts as a new entry, although the player has not moved.
  EXPECT_EQ(zoneLog->Lines.back(), "trigger-enter player");
}

TEST(CharacterController, TeleportsWhileDisabledAndOverwritesTransformEditsWhileEnabled) {
  ScenePhysics s;
  s.Floor();
  SceneObject* player = s.Player(Vector3(0.0f, 0.1f, 0.0f));
  auto* controller = player->GetComponent<CharacterController>();
  controller->Move(Vector3(0.0f, -0.2f, 0.0f));
  // Enabled: the next move starts from where the controller was.
  player->GetTransform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
  // The move starts at the controller's own x = 0, so the edit to x = 5 is overwritten.
  controller->Move(Vector3(0.0f, -0.01f, 0.1f));
  EXPECT_NEAR(player->GetTransform().Position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(player->GetTransform().Position().z, 0.1f, 1e-4f);
  // Disabled: out of the world; the transform is the truth when it comes back.
  controller->SetEnabled(false);
  // The ray runs level at y = 1 through the place where the player stands and above the floor, so
  // a hit could only be the controller.
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 1.0f, -5.0f), kVectorForward));
  EXPECT_EQ(controller->Move(Vector3(0.0f, 0.0f, 1.0f)), CollisionFlags::None);
  player->GetTransform().SetPosition(Vector3(5.0f, 0.05f, 0.0f));
  controller->SetEnabled(true);
  controller->Move(Vector3(0.0f, -0.1f, 0.1f));
  EXPECT_NEAR(player->GetTransform().Position().x, 5.0f, 1e-4f);
  // z counts from the 0 set while disabled, not from the 0.1 reached before.
  EXPECT_NEAR(player->GetTransform().Position().z, 0.1f, 1e-4f);
  EXPECT_TRUE(controller->IsGrounded());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(5.0f, 1.0f, -5.0f), kVectorForward, hit));
  EXPECT_EQ(hit.GetSceneObject(), player);
  // The controller is itself the collider that queries report.
  EXPECT_EQ(hit.HitCollider.Get(), controller);
}

TEST(CharacterController, SimpleMoveFallsWithGravityAndWalksAtItsSpeed) {
  ScenePhysics s;
  s.Floor();
  SceneObject* player = s.Player(Vector3(0.0f, 2.0f, 0.0f));
  auto* controller = player->GetComponent<CharacterController>();
  // Passes a velocity, not a displacement. The upward 50 must be ignored in favour of gravity, or
  // the player would not be on the floor after a second.
  struct Mover : Behaviour {
    bool Grounded = false;
    void OnFrame() override { Grounded = GetComponent<CharacterController>()->SimpleMove(Vector3(0.0f, 50.0f, 2.0f)); }
  };
  auto* mover = player->AddComponent<Mover>();
  s.World.StepSeconds(1.0);
  EXPECT_TRUE(mover->Grounded);
  EXPECT_LE(player->GetTransform().Position().y, 0.081f);
  EXPECT_NEAR(controller->GetVelocity().z, 2.0f, 1e-3f);
  EXPECT_NEAR(controller->GetVelocity().y, 0.0f, 0.3f);
  // At 2 m/s, one second gives about 2 m, and the limit leaves 0.2 m of slack.
  EXPECT_GT(player->GetTransform().Position().z, 1.8f);
}

TEST(CharacterController, ReportsTheCollidersItTouched) {
  ScenePhysics s;
  SceneObject* floor = s.Floor();
  SceneObject* wall = s.Box("wall", Vector3(0.0f, 1.0f, 2.0f), Vector3(4.0f, 2.0f, 0.5f));
  SceneObject* player = s.Player(Vector3(0.0f, 0.1f, 0.0f));
  player->AddComponent<Walker>()->PerFrame = Vector3(0.0f, -0.05f, 0.05f);
  // Unblocked, 60 steps of 0.05 m would reach z = 3; the wall's near face is at z = 1.75.
  s.World.Step(60);
  std::vector<SceneObject*> touched;
  for (const ControllerColliderHit& hit : player->GetComponent<CharacterController>()->GetHits()) {
    touched.push_back(&hit.HitCollider->GetSceneObject());
  }
  // The floor was touched long before the wall, yet the wall is listed first, so the hits are
  // those of the latest move and not a history.
  EXPECT_EQ(touched, (std::vector<SceneObject*>{wall, floor}));
  EXPECT_TRUE(HasFlag(player->GetComponent<CharacterController>()->GetCollisionFlags(), CollisionFlags::Sides));
}

}  // namespace
}  // namespace engine
