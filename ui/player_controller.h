#pragma once
// PlayerController: a self-contained mover for the keyboard axes with a jump, separate from the
// first-person controller. Each ControllPlayer() step turns the object towards the raw axis
// direction, walks it along the world axes and jumps on "Jump" at most once per
// timeBeforeNextJump seconds. Nothing in the game calls it; a scene may bind it.
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"

class PlayerController : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Share of the way turned towards the walking direction in one step.
  static constexpr float TURN_SHARE = 0.15f;

  // Looks up the animator and the rigid body on its own object.
  void OnStart() override;
  void ControllPlayer();

  float movementSpeed = 3.0f;        // metres per second
  float jumpForce = 300.0f;          // newtons, upwards
  float timeBeforeNextJump = 1.2f;   // seconds between two jumps
  float canJump = 0.0f;              // game time after which the next jump is allowed
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Rigidbody> rb;
};
