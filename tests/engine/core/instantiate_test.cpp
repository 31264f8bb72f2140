/*
 * Checks what Instantiate carries over from a template or a live object. Fields registered as
 * designer fields are copied, run-time state starts afresh, and references are redirected if they
 * point inside the copied tree. The tests also cover the pose and active state of a copy, and the
 * registry entries through which fields and methods are reached by name.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/event_list.h"
#include "tests/support/test_world.h"

using engine::Ref;
using engine::SceneObject;

namespace {

// A component with both copied fields and run-time state. OnCreate saves the brightness it finds,
// so createdWithBrightness tells whether creation has run and which values were in place; -1 means
// it has not run.
class Lamp : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& r) {
    r.Add<Lamp>("TestLamp")
        .Field("brightness", &Lamp::brightness)
        .Field("partner", &Lamp::partner)
        .Field("outside", &Lamp::outside)
        .Field("onLit", &Lamp::onLit)
        .State("litCount", &Lamp::litCount)
        .Method("Light", &Lamp::Light);
  }
  void OnCreate() override { createdWithBrightness = brightness; }
  void Light() { ++litCount; }

  float brightness = 1.0f;
  Ref<SceneObject> partner;
  Ref<SceneObject> outside;
  engine::EventList onLit;
  int litCount = 0;
  float createdWithBrightness = -1.0f;
};

class InstantiateTest : public ::testing::Test {
 protected:
  // Runs before each test on the shared registry, so repeated registration has to be accepted.
  void SetUp() override { Lamp::Register(engine::ComponentRegistry::Instance()); }
  testing_support::TestWorld world;
};

}  // namespace

TEST_F(InstantiateTest, CopyGetsFreshIdentifiersDesignerFieldsAndRemappedReferences) {
  engine::Engine& e = world.Engine();
  SceneObject* outsider = e.CreateObject("outsider");
  SceneObject* proto = e.CreateDetachedObject("lamp", nullptr, nullptr, true);
  SceneObject* bulb = e.CreateDetachedObject("bulb", proto, nullptr, true);
  auto* lamp = proto->AddComponent<Lamp>();
  lamp->brightness = 3.0f;
  // The bulb is a child of the template and the outsider is not, so the two references below must
  // be treated differently by the copy.
  lamp->partner = bulb;
  lamp->outside = outsider;
  lamp->litCount = 7;  // run-time state is not copied
  proto->GetTransform().SetLocalPosition({1, 2, 3});

  SceneObject* copy = e.Instantiate(*proto);
  auto* copied = copy->GetComponent<Lamp>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copy->GetInstanceID(), proto->GetInstanceID());
  EXPECT_FLOAT_EQ(copied->brightness, 3.0f);
  EXPECT_FLOAT_EQ(copied->createdWithBrightness, 3.0f);  // fields are in place before creation
  EXPECT_EQ(copied->litCount, 0);
  ASSERT_TRUE(copied->partner);
  // Looks up the bulb under the copy, not under the template. If there were none, the comparison
  // with null would fail, since partner was just found to be set.
  EXPECT_EQ(copied->partner.Get(), copy->GetTransform().Find("bulb") ? &copy->GetTransform().Find("bulb")->GetSceneObject() : nullptr);
  EXPECT_EQ(copied->outside.Get(), outsider);  // a reference out of the template stays
  EXPECT_FLOAT_EQ(copy->GetTransform().LocalPosition().y, 2.0f);
  EXPECT_TRUE(copy->ActiveInHierarchy());
}

TEST_F(InstantiateTest, CopyAsChildKeepsTheTemplateLocalPoseAndAtAWorldPoseTakesIt) {
  engine::Engine& e = world.Engine();
  SceneObject* parent = e.CreateObject("parent");
  parent->GetTransform().SetPosition({10, 0, 0});
  SceneObject* proto = e.CreateDetachedObject("thing", nullptr, nullptr, true);
  proto->GetTransform().SetLocalPosition({0, 1, 0});
  SceneObject* child = e.Instantiate(*proto, parent);
  // The template's local pose (0, 1, 0) under a parent at (10, 0, 0) gives the world position (10,
  // 1, 0).
  EXPECT_FLOAT_EQ(child->GetTransform().Position().x, 10.0f);
  EXPECT_FLOAT_EQ(child->GetTransform().Position().y, 1.0f);
  // With a position and rotation given, the template's own local position is not used.
  SceneObject* placed = e.Instantiate(*proto, {5, 5, 5}, engine::kQuaternionIdentity);
  EXPECT_FLOAT_EQ(placed->GetTransform().Position().z, 5.0f);
}

TEST_F(InstantiateTest, CopyOfAnInactiveOriginalStaysInactiveAndSilent) {
  engine::Engine& e = world.Engine();
  SceneObject* original = e.CreateObject("original");
  auto* lamp = original->AddComponent<Lamp>();
  original->SetActive(false);
  lamp->brightness = 2.0f;
  SceneObject* copy = e.Instantiate(*original);
  EXPECT_FALSE(copy->ActiveSelf());
  // The field is not registered, so no value comes from the original. Finding the default -1 means
  // that OnCreate has not run on the copy.
  EXPECT_FLOAT_EQ(copy->GetComponent<Lamp>()->createdWithBrightness, -1.0f);
}

TEST_F(InstantiateTest, RegistryInvokesBindableMethodsAndReadsStateFields) {
  SceneObject* o = world.Engine().CreateObject("o");
  auto* lamp = o->AddComponent<Lamp>();
  const engine::ComponentTypeInfo* info = lamp->GetTypeInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->name, "TestLamp");
  // Light takes no argument, so an empty Value is passed.
  info->FindMethod("Light")->invoke(*lamp, engine::Value());
  // Here write turns the component's field into a Value; it reads the component and does not store
  // into it.
  EXPECT_EQ(info->FindField("litCount")->write(*lamp), engine::Value(1));
  // The designer flag tells entries added with Field from those added with State, such as this
  // one.
  EXPECT_FALSE(info->FindField("litCount")->designer);
  // An unknown name gives null, so callers have to check before using the result.
  EXPECT_EQ(info->FindField("nope"), nullptr);
}
