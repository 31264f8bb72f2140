/*
 * Checks the order in which the engine calls a behaviour's hooks as scene objects are loaded,
 * activated, disabled and stepped. A Recorder component writes "label:hook" strings into a
 * Journal, and the tests compare that list after direct calls and after world.Step(). Objects made
 * through LoadedObject stay silent until ActivateLoaded receives their root, while those from
 * CreateObject are live without that call. The journal is declared before the world, so it is
 * destroyed after the components that point at it.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/test_world.h"

using core_test::Journal;
using core_test::Recorder;
using engine::SceneObject;

namespace {

// Builds a not-yet-live tree as the scene loader does, then activates it.
SceneObject* LoadedObject(engine::Engine& e, const std::string& name, SceneObject* parent = nullptr) {
  // The caller can still add components and clear flags at this point, since no hook runs before
  // ActivateLoaded.
  return e.CreateDetachedObject(name, parent, &e.ActiveScene(), false);
}

}  // namespace

TEST(Lifecycle, SceneObjectsRunCreateAndEnableOnLoadThenStartBeforeTheFirstFrame) {
  Journal j;
  testing_support::TestWorld world;
  SceneObject* a = LoadedObject(world.Engine(), "a");
  SceneObject* b = LoadedObject(world.Engine(), "b", a);
  a->AddComponent<Recorder>(&j, "a");
  b->AddComponent<Recorder>(&j, "b");
  // Passing the root is enough: b is reached as a child of a, which is why its hooks appear below.
  world.Engine().ActivateLoaded({a});
  // Every creation hook of the scene before any enable hook; nothing of the first frame yet.
  EXPECT_EQ(j.entries, (std::vector<std::string>{"a:create", "b:create", "a:enable", "b:enable"}));
  world.Step();
  EXPECT_LT(j.IndexOf("a:start"), j.IndexOf("a:frame"));
  EXPECT_LT(j.IndexOf("b:start"), j.IndexOf("a:frame"));
  EXPECT_LT(j.IndexOf("a:frame"), j.IndexOf("a:late"));
}

TEST(Lifecycle, InactiveObjectsGetNoHooksUntilActivatedThenCreateAndEnableSynchronously) {
  Journal j;
  testing_support::TestWorld world;
  SceneObject* a = LoadedObject(world.Engine(), "a");
  a->SetActive(false);
  a->AddComponent<Recorder>(&j, "a");
  world.Engine().ActivateLoaded({a});
  world.Step(3);
  EXPECT_TRUE(j.entries.empty());
  // Activation does its work inside this call, so create and enable are in the journal before the
  // next step. Start still waits for that step.
  a->SetActive(true);
  EXPECT_EQ(j.entries, (std::vector<std::string>{"a:create", "a:enable"}));
  world.Step();
  EXPECT_EQ(j.Count("a:start"), 1);
  EXPECT_LT(j.IndexOf("a:start"), j.IndexOf("a:frame"));
}

TEST(Lifecycle, FirstFrameHookRunsOnceInALifetimeEvenAfterSelfDeactivation) {
  Journal j;
  testing_support::TestWorld world;
  SceneObject* a = LoadedObject(world.Engine(), "a");
  // The recorder switches its own object off inside OnStart, so the same step must already leave
  // out the frame hook.
  a->AddComponent<Recorder>(&j, "a")->deactivateOnStart = true;
  world.Engine().ActivateLoaded({a});
  world.Step();
  EXPECT_EQ(j.Count("a:start"), 1);
  EXPECT_EQ(j.Count("a:frame"), 0);
  EXPECT_EQ(j.Count("a:disable"), 1);
  world.Step(10);
  // Switching on again adds a second enable but neither a second create nor a second start. The
  // two steps below account for both frame entries, as there were none before.
  a->SetActive(true);
  world.Step(2);
  EXPECT_EQ(j.Count("a:start"), 1);
  EXPECT_EQ(j.Count("a:enable"), 2);
  EXPECT_EQ(j.Count("a:create"), 1);
  EXPECT_EQ(j.Count("a:frame"), 2);
}

TEST(Lifecycle, DisabledBehaviourIsCreatedButNotEnabledOrStartedUntilEnabled) {
  Journal j;
  testing_support::TestWorld world;
  SceneObject* a = LoadedObject(world.Engine(), "a");
  Recorder* r = a->AddComponent<Recorder>(&j, "a");
  r->SetEnabled(false);
  world.Engine().ActivateLoaded({a});
  world.Step(2);
  EXPECT_EQ(j.entries, (std::vector<std::string>{"a:create"}));
  // Create already ran while the component was disabled, so enabling adds just the enable hook at
  // once and leaves start to the next step.
  r->SetEnabled(true);
  EXPECT_EQ(j.entries.back(), "a:enable");
  world.Step();
  EXPECT_EQ(j.Count("a:start"), 1);
  EXPECT_EQ(j.Count("a:frame"), 1);
}

TEST(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndKeepsChildFlags) {
  Journal j;
  testing_support::TestWorld world;
  SceneObject* parent = world.Engine().CreateObject("parent");
  SceneObject* child = world.Engine().CreateObject("child", parent);
  child->AddComponent<Recorder>(&j, "child");
  world.Step();
  parent->SetActive(false);
  EXPECT_EQ(j.entries.back(), "child:disable");
  // The child's own flag stays true while its state in the hierarchy turns false. That kept flag
  // is what lets the parent's reactivation enable the child again without a call on the child.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  int frames = j.Count("child:frame");
  world.Step(3);
  EXPECT_EQ(j.Count("child:frame"), frames);
  parent->SetActive(true);
  EXPECT_EQ(j.entries.back(), "child:enable");
}

TEST(Lifecycle, FixedStepsRunBeforeTheFrameUpdateAndMatchGameTime) {
  Journal j;
  testing_support::TestWorld world(0.05);
  SceneObject* a = world.Engine().CreateObject("a");
  a->AddComponent<Recorder>(&j, "a");
  world.Step();
  // 0.05 s of game time holds two 0.02 s steps, both before this frame's update.
  EXPECT_EQ(j.Count("a:physics"), 2);
  EXPECT_LT(j.IndexOf("a:physics"), j.IndexOf("a:frame"));
  // Twenty steps of 0.05 s make 1 s, and 1 / 0.02 = 50 physics steps, so the time left over from a
  // frame has to carry into the next.
  world.Step(19);  // 1 s in all
  EXPECT_EQ(j.Count("a:physics"), 50);
}
