#pragma once
// A physics world for tests, with one-line builders for the usual pieces and event collection over
// several steps.
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/physics_world.h"

namespace engine::test {

class PhysicsTestWorld {
 public:
  explicit PhysicsTestWorld(const WorldSettings& settings = {}) : World(settings) {}

  PhysicsWorld World;
  ColliderId LastCollider;  // made by the latest AddBody
  std::vector<ContactEvent> Events;  // of every Step() made through Run()

  // A static box whose top face is at y = top.
  ColliderId AddFloor(float top = 0.0f, float size = 40.0f) {
    return AddStaticBox(Vector3(0.0f, top - 0.5f, 0.0f), Vector3(size, 1.0f, size));
  }

  ColliderId AddStaticBox(const Vector3& centre, const Vector3& size, int layer = 0, bool trigger = false,
                          uint64_t objectId = 0, const Quaternion& rotation = Quaternion(1, 0, 0, 0)) {
    ColliderSettings settings;
    settings.Shape = BoxShape{size, Vector3(0.0f)};
    settings.Position = centre;
    settings.Rotation = rotation;
    settings.Layer = layer;
    settings.IsTrigger = trigger;
    settings.ObjectId = objectId;
    settings.UserId = objectId + 1000;
    return World.CreateCollider(settings);
  }

  // A body with one collider of the given shape at its origin.
  BodyId AddBody(const Vector3& position, const ColliderShape& shape, float mass = 1.0f, bool kinematic = false,
                 uint64_t objectId = 0) {
    BodySettings body;
    body.Position = position;
    body.Mass = mass;
    body.IsKinematic = kinematic;
    body.ObjectId = objectId;
    body.UserId = objectId + 1000;
    const BodyId id = World.CreateBody(body);
    ColliderSettings collider;
    collider.Shape = shape;
    collider.Body = id;
    collider.ObjectId = objectId;
    collider.UserId = objectId + 2000;
    LastCollider = World.CreateCollider(collider);
    return id;
  }

  void Run(int steps) {
    for (int i = 0; i < steps; ++i) {
      World.Step();
      Events.insert(Events.end(), World.Events().begin(), World.Events().end());
    }
  }

  int Count(ContactKind kind) const {
    int count = 0;
    for (const ContactEvent& event : Events) count += event.Kind == kind;
    return count;
  }
};

inline BoxShape Box(float x, float y, float z) { return BoxShape{Vector3(x, y, z), Vector3(0.0f)}; }
inline SphereShape Sphere(float radius) { return SphereShape{radius, Vector3(0.0f)}; }
inline CapsuleShape Capsule(float radius, float height) {
  return CapsuleShape{radius, height, CapsuleDirection::Y, Vector3(0.0f)};
}

}  // namespace engine::test
