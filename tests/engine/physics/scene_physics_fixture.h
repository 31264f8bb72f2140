#pragma once
// A headless engine with a PhysicsSystem, builders for physics objects, and a behaviour that writes
// down the contact callbacks it receives.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/test_world.h"

namespace engine::test {

class ContactLog : public Behaviour {
 public:
  std::vector<std::string> Lines;
  Collision Last;

  void OnTriggerEnter(Collider& other) override {
    Lines.push_back("trigger-enter " + other.GetSceneObject().GetName());
  }
  void OnTriggerExit(Collider& other) override { Lines.push_back("trigger-exit " + other.GetSceneObject().GetName()); }
  void OnCollisionEnter(const Collision& collision) override {
    Lines.push_back("collision-enter " + collision.GetSceneObject()->GetName());
    Last = collision;
  }
};

// Moves its object's character controller by a fixed displacement every frame.
class Walker : public Behaviour {
 public:
  Vector3 PerFrame{0.0f};
  void OnFrame() override { GetComponent<CharacterController>()->Move(PerFrame); }
};

struct ScenePhysics {
  testing_support::TestWorld World;
  PhysicsSystem* System;

  ScenePhysics() { System = World.Engine().AddSystem(std::make_unique<PhysicsSystem>()); }

  SceneObject* Object(const std::string& name, const Vector3& position, SceneObject* parent = nullptr) {
    SceneObject* object = World.Engine().CreateObject(name, parent);
    object->GetTransform().SetPosition(position);
    return object;
  }
  SceneObject* Box(const std::string& name, const Vector3& position, const Vector3& size,
                   SceneObject* parent = nullptr) {
    SceneObject* object = Object(name, position, parent);
    object->AddComponent<BoxCollider>()->SetSize(size);
    return object;
  }
  SceneObject* Floor() { return Box("floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(40.0f, 1.0f, 40.0f)); }
  SceneObject* Crate(const std::string& name, const Vector3& position) {
    SceneObject* object = Box(name, position, Vector3(1.0f));
    object->AddComponent<Rigidbody>();
    return object;
  }
  SceneObject* Player(const Vector3& feet) {
    SceneObject* player = Object("player", feet);
    player->AddComponent<CharacterController>()->SetCentre(Vector3(0.0f, 1.0f, 0.0f));
    return player;
  }
};

}  // namespace engine::test
