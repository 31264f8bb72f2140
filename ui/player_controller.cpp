/*
 * Moves, turns and animates its object from the input axes, one step per ControllPlayer call.
 * OnStart has to run first to find the animator and the rigid body; where one is missing, its part
 * is skipped.
 */
#include "ui/player_controller.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/math.h"

void PlayerController::Register(engine::ComponentRegistry& registry) {
  registry.Add<PlayerController>("PlayerController")
      .Field("movementSpeed", &PlayerController::movementSpeed)
      .Field("jumpForce", &PlayerController::jumpForce)
      .Field("timeBeforeNextJump", &PlayerController::timeBeforeNextJump)
      .State("canJump", &PlayerController::canJump)
      .Method("ControllPlayer", &PlayerController::ControllPlayer);
}

void PlayerController::OnStart() {
  anim = GetComponent<engine::Animator>();
  rb = GetComponent<engine::Rigidbody>();
}

void PlayerController::ControllPlayer() {
  engine::Input* input = engine::Input::Current();
  if (!input) return;
  engine::Vector3 direction{input->GetAxisRaw("Horizontal"), 0.0f, input->GetAxisRaw("Vertical")};
  bool moving = false;
  // A zero direction gives no heading to look along, so without input the object keeps its
  // rotation.
  if (!engine::math::Equal(direction, engine::Vector3(0.0f))) {
    engine::Transform& transform = GetTransform();
    // Turning from 0 to 90 degrees, the first step reaches 13.5 and the second about 25, so the
    // turn slows towards its end.
    transform.SetRotation(
        engine::math::Slerp(transform.Rotation(), engine::math::LookRotation(direction), TURN_SHARE));
    moving = true;
  }
  if (anim) anim->SetInteger("Walk", moving ? 1 : 0);
  GetTransform().Translate(direction * movementSpeed * engine::Time::DeltaTime(), engine::Space::World);
  if (input->GetButtonDown("Jump") && engine::Time::GameTime() > canJump) {
    if (rb) rb->AddForce({0.0f, jumpForce, 0.0f});
    // A jump at game time 10 with a wait of 1.2 blocks further jumps until 11.2 has passed.
    canJump = static_cast<float>(engine::Time::GameTime()) + timeBeforeNextJump;
    if (anim) anim->SetTrigger("jump");
  }
}
