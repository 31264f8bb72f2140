/*
 * Runs whole scenes to check how scene objects and the physics world stay in step. Tests build
 * objects with colliders and Rigidbody components, advance time with Step or StepSeconds, then
 * read transforms, call the static Physics queries or look at the lines a ContactLog recorded.
 * Transform, scale and layer edits are followed by a step before the queries are expected to see
 * them, while deactivating an object shows at once. Two small behaviours drive a body from
 * OnPhysicsStep and destroy objects from within a trigger callback.
 */
#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/scene_physics_fixture.h"

namespace engine {
namespace {

using test::ContactLog;
using test::ScenePhysics;

TEST(PhysicsSystem, ADroppedCrateLandsAndBothObjectsHearTheCollisionOnceEvenWhenDisabled) {
  ScenePhysics s;
  SceneObject* floor = s.Floor();
  auto* floorLog = floor->AddComponent<ContactLog>();
  // A disabled component must still receive contact callbacks; the expected line in floorLog
  // depends on it.
  floorLog->SetEnabled(false);
  SceneObject* crate = s.Crate("crate", Vector3(0.0f, 3.0f, 0.0f));
  auto* crateLog = crate->AddComponent<ContactLog>();
  s.World.StepSeconds(2.0);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);
  // Comparing the whole list also proves that there was no second enter and no exit while the
  // crate settled.
  EXPECT_EQ(floorLog->Lines, std::vector<std::string>{"collision-enter crate"});
  EXPECT_EQ(crateLog->Lines, std::vector<std::string>{"collision-enter floor"});
  const Collision& hit = crateLog->Last;
  EXPECT_EQ(hit.OtherCollider.Get(), floor->GetComponent<BoxCollider>());
  // Empty because the floor has a collider but no Rigidbody.
  EXPECT_FALSE(hit.OtherRigidbody);
  ASSERT_EQ(hit.Contacts.size(), 1u);
  EXPECT_GT(hit.Contacts[0].Normal.y, 0.99f);  // from the floor towards the crate
  EXPECT_LT(hit.RelativeVelocity.y, -5.0f);
  EXPECT_EQ(floorLog->Last.OtherRigidbody.Get(), crate->GetComponent<Rigidbody>());
  // Each side gets the normal pointing towards itself, so the floor sees the reverse of what the
  // crate sees.
  EXPECT_LT(floorLog->Last.Contacts[0].Normal.y, -0.99f);
}

TEST(PhysicsSystem, ChildCollidersMoveWithTheirBodyAndCountForItsObject) {
  ScenePhysics s;
  s.Floor();
  SceneObject* cart = s.Object("cart", Vector3(0.0f, 2.0f, 0.0f));
  cart->AddComponent<Rigidbody>();
  auto* cartLog = cart->AddComponent<ContactLog>();
  // The position is in world space: the wheel sits 0.5 below the cart. The cart has no collider of
  // its own, so it is the wheel that stops the fall, at y = 0.5 with the cart at 1.
  SceneObject* wheel = s.Object("wheel", Vector3(0.0f, 1.5f, 0.0f), cart);
  wheel->AddComponent<SphereCollider>();
  auto* wheelLog = wheel->AddComponent<ContactLog>();
  s.World.StepSeconds(2.0);
  EXPECT_NEAR(wheel->GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(cart->GetTransform().Position().y, 1.0f, 0.02f);
  EXPECT_EQ(cartLog->Lines, std::vector<std::string>{"collision-enter floor"});
  EXPECT_EQ(wheelLog->Lines, std::vector<std::string>{"collision-enter floor"});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 0.5f, -5.0f), kVectorForward, hit));
  EXPECT_EQ(hit.HitCollider.Get(), wheel->GetComponent<SphereCollider>());
  EXPECT_EQ(hit.HitRigidbody.Get(), cart->GetComponent<Rigidbody>());
  // The collider belongs to the wheel, but the hit's object is the one that carries the body, here
  // the cart.
  EXPECT_EQ(hit.GetSceneObject(), cart);
  EXPECT_EQ(wheel->GetComponent<SphereCollider>()->GetAttachedRigidbody(), cart->GetComponent<Rigidbody>());
}

TEST(PhysicsSystem, TransformEditsReachQueriesOnlyAfterTheNextStep) {
  ScenePhysics s;
  SceneObject* wall = s.Box("wall", Vector3(0.0f, 0.0f, 5.0f), Vector3(4.0f, 4.0f, 1.0f));
  s.World.Step();
  wall->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 10.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), kVectorForward, hit));
  // The wall has moved, but the ray still meets its old front face at 5 - 0.5 = 4.5. After the
  // next steps it is 10 - 0.5 = 9.5.
  EXPECT_NEAR(hit.Distance, 4.5f, 1e-3f);
  s.World.StepSeconds(0.05);
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), kVectorForward, hit));
  EXPECT_NEAR(hit.Distance, 9.5f, 1e-3f);
  EXPECT_EQ(hit.GetSceneObject(), wall);
}

TEST(PhysicsSystem, ScaleAndLayerOfTheObjectReachTheCollider) {
  ScenePhysics s;
  SceneObject* slab = s.Box("slab", Vector3(0.0f), Vector3(1.0f));
  slab->GetTransform().SetLocalScale(Vector3(10.0f, 1.0f, 10.0f));
  s.World.StepSeconds(0.05);
  // The unscaled box ends at x = 0.5, so a ray at x = 4.5 can hit only if the scale of 10 reached
  // the collider.
  EXPECT_TRUE(Physics::Raycast(Vector3(4.5f, 5.0f, 0.0f), -kVectorUp));
  slab->SetLayer(Layers::IGNORE_RAYCAST);
  s.World.StepSeconds(0.05);
  EXPECT_FALSE(Physics::Raycast(Vector3(4.5f, 5.0f, 0.0f), -kVectorUp));
  // The slab is still there; the default raycast mask leaves out its new layer. The default mask
  // of OverlapSphere keeps it, as the last check shows.
  EXPECT_TRUE(Physics::Raycast(Vector3(4.5f, 5.0f, 0.0f), -kVectorUp, 10.0f, Physics::ALL_LAYERS));
  EXPECT_EQ(Physics::OverlapSphere(Vector3(4.5f, 0.0f, 4.5f), 0.1f).size(), 1u);
}

TEST(PhysicsSystem, DeactivationTakesBodiesAndCollidersOutAndActivationBringsThemBackAtRest) {
  ScenePhysics s;
  s.Floor();
  SceneObject* crate = s.Crate("crate", Vector3(0.0f, 0.5f, 0.0f));
  s.World.StepSeconds(0.5);
  crate->SetActive(false);
  // No step has run since SetActive, so the collider must leave the queries immediately, and
  // return just as quickly below.
  EXPECT_FALSE(Physics::CheckSphere(Vector3(0.0f, 0.5f, 0.0f), 0.1f));
  s.World.StepSeconds(0.5);
  crate->SetActive(true);
  EXPECT_TRUE(Physics::CheckSphere(Vector3(0.0f, 0.5f, 0.0f), 0.1f));
  s.World.StepSeconds(0.5);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(crate->GetComponent<Rigidbody>()->GetVelocity()), 0.05f);
}

TEST(PhysicsSystem, ARigidbodyAdoptsTheCollidersBelowItAndLeavesThemStaticWhenRemoved) {
  ScenePhysics s;
  s.Floor();
  SceneObject* crate = s.Box("crate", Vector3(0.0f, 3.0f, 0.0f), Vector3(1.0f));
  s.World.StepSeconds(0.2);
  EXPECT_FLOAT_EQ(crate->GetTransform().Position().y, 3.0f);  // static: floats
  auto* body = crate->AddComponent<Rigidbody>();
  // Adding the body is enough to attach the existing collider; no step is needed.
  EXPECT_EQ(crate->GetComponent<BoxCollider>()->GetAttachedRigidbody(), body);
  s.World.StepSeconds(0.3);
  const float falling = crate->GetTransform().Position().y;
  EXPECT_LT(falling, 2.7f);
  s.World.Engine().Destroy(body);
  s.World.StepSeconds(0.5);
  EXPECT_EQ(crate->GetComponent<BoxCollider>()->GetAttachedRigidbody(), nullptr);
  // Had it kept falling, it would have reached the floor and come to rest at y = 0.5, about 2
  // lower. The tolerance of 0.2 rules that out.
  EXPECT_NEAR(crate->GetTransform().Position().y, falling, 0.2f);
  EXPECT_TRUE(Physics::CheckSphere(crate->GetTransform().Position(), 0.1f));
}

// Asks for a move of 0.1 along z from the current position in each physics step. It needs a
// Rigidbody on the same object.
class Conveyor : public Behaviour {
 public:
  void OnPhysicsStep() override {
    auto* body = GetComponent<Rigidbody>();
    body->MovePosition(body->GetPosition() + Vector3(0.0f, 0.0f, 0.1f));
  }
};

TEST(PhysicsSystem, AKinematicBodyMovedEachStepCarriesItsObject) {
  ScenePhysics s;
  SceneObject* platform = s.Crate("platform", Vector3(0.0f));
  platform->GetComponent<Rigidbody>()->SetKinematic(true);
  platform->AddComponent<Conveyor>();
  s.World.StepSeconds(1.0);  // 50 steps
  // 50 steps of 0.1 give 5. The tolerance of 0.11 allows for one step more or less.
  EXPECT_NEAR(platform->GetTransform().Position().z, 5.0f, 0.11f);
  EXPECT_NEAR(platform->GetTransform().Position().y, 0.0f, 1e-5f);
}

TEST(PhysicsSystem, MovingADynamicBodysTransformTeleportsIt) {
  ScenePhysics s;
  SceneObject* crate = s.Crate("crate", Vector3(0.0f, 10.0f, 0.0f));
  s.World.StepSeconds(0.2);
  // Setting the position moves the body but keeps its velocity: after about 0.25 s of falling the
  // speed is well over 1 m/s downwards, which the last check relies on.
  crate->GetTransform().SetPosition(Vector3(5.0f, 10.0f, 0.0f));
  s.World.StepSeconds(0.05);
  EXPECT_NEAR(crate->GetTransform().Position().x, 5.0f, 1e-4f);
  EXPECT_LT(crate->GetComponent<Rigidbody>()->GetVelocity().y, -1.0f);  // still falling
}

// Destroys whatever enters, from inside the callback that reports it, and counts the calls.
class Destroyer : public Behaviour {
 public:
  int Calls = 0;
  void OnTriggerEnter(Collider& other) override {
    ++Calls;
    GetSceneObject().GetEngine().Destroy(&other.GetSceneObject());
  }
};

TEST(PhysicsSystem, AHandlerMayDestroyWhatEnteredItsTrigger) {
  ScenePhysics s;
  // The trigger covers y = -3 to -1. The crates' undersides start at -0.5, so they fall in within
  // the first second, and there is no floor to stop them.
  SceneObject* pit = s.Box("pit", Vector3(0.0f, -2.0f, 0.0f), Vector3(10.0f, 2.0f, 10.0f));
  pit->GetComponent<BoxCollider>()->SetTrigger(true);
  auto* destroyer = pit->AddComponent<Destroyer>();
  // Held through Ref, which turns false once the object is destroyed; a plain pointer could not
  // tell.
  Ref<SceneObject> first = s.Crate("first", Vector3(0.0f, 0.0f, 0.0f));
  Ref<SceneObject> second = s.Crate("second", Vector3(2.0f, 0.0f, 0.0f));
  s.World.StepSeconds(1.0);
  EXPECT_EQ(destroyer->Calls, 2);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  s.World.StepSeconds(0.2);
  // The destroyed crates must not cause another enter in later steps.
  EXPECT_EQ(destroyer->Calls, 2);
}

}  // namespace
}  // namespace engine
