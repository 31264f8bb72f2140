/*
 * Checks when destruction takes effect and who hears of it. Destroy marks a target at once, the
 * target goes away during a later Step, and Ref handles to it then read empty. Recorder components
 * write their hooks into a Journal, whose counts and order the tests compare. Other cases cover
 * children, delays, single components, objects that were never active, and scene replacement.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/test_world.h"

using core_test::Journal;
using core_test::Recorder;
using engine::Ref;
using engine::SceneObject;

namespace {

// Destroys a target during its frame update and records what it can still see.
class Destroyer : public engine::Behaviour {
 public:
  void OnFrame() override {
    // The done flag keeps the request to one, even if more frames follow.
    if (!target || done) return;
    done = true;
    GetSceneObject().GetEngine().Destroy(target.Get());
    // This is evaluated right after the request, in the same frame, so it shows whether the handle
    // and the object behind it can still be used.
    usableAfterDestroy = static_cast<bool>(target) && target->GetName() == "victim";
  }
  Ref<SceneObject> target;
  bool done = false;
  bool usableAfterDestroy = false;
};

}  // namespace

TEST(Destruction, ObjectStaysUsableUntilTheEndOfTheFrameAndHandlesReadEmptyAfterwards) {
  // The journal is declared before the world and so outlives it. Recorders hold a pointer to it,
  // which has to stay valid while the world is torn down.
  Journal j;
  testing_support::TestWorld world;
  SceneObject* victim = world.Engine().CreateObject("victim");
  victim->AddComponent<Recorder>(&j, "v");
  Ref<SceneObject> handle = victim;
  Ref<SceneObject> second = victim;
  auto* d = world.Engine().CreateObject("d")->AddComponent<Destroyer>();
  d->target = victim;
  // One step covers both halves: the Destroyer's frame update makes the request, and the end of
  // that frame carries it out.
  world.Step();
  EXPECT_TRUE(d->usableAfterDestroy);
  EXPECT_FALSE(handle);
  EXPECT_TRUE(handle == nullptr);
  EXPECT_TRUE(handle == second);  // two stale handles to one object compare equal
  EXPECT_EQ(j.Count("v:disable"), 1);
  EXPECT_EQ(j.Count("v:destroy"), 1);
  EXPECT_LT(j.IndexOf("v:disable"), j.IndexOf("v:destroy"));
}

TEST(Destruction, DestroyingAParentDestroysItsChildrenAndRemovesThemFromTheScene) {
  testing_support::TestWorld world;
  SceneObject* parent = world.Engine().CreateObject("parent");
  SceneObject* child = world.Engine().CreateObject("child", parent);
  Ref<SceneObject> childHandle = child;
  size_t before = world.Engine().ObjectCount();
  world.Engine().Destroy(parent);
  // The mark reaches the child within the Destroy call, before any frame has run.
  EXPECT_TRUE(child->IsPendingDestroy());
  world.Step();
  EXPECT_FALSE(childHandle);
  // Two objects go: the parent and the child that was never named in the request.
  EXPECT_EQ(world.Engine().ObjectCount(), before - 2);
  EXPECT_EQ(world.Engine().ActiveScene().FindByPath("parent"), nullptr);
}

TEST(Destruction, DelayedDestroyWaitsForGameTime) {
  testing_support::TestWorld world;
  Ref<SceneObject> o = world.Engine().CreateObject("o");
  world.Engine().Destroy(o.Get(), 0.5f);
  // The two counts lie around the 0.5 s delay and fit steps of 1/60 s: 29 steps make about 0.483 s
  // and 31 make about 0.517 s.
  world.Step(29);
  EXPECT_TRUE(o);
  world.Step(2);
  EXPECT_FALSE(o);
}

TEST(Destruction, DestroyingOneComponentLeavesTheObject) {
  Journal j;
  testing_support::TestWorld world;
  SceneObject* o = world.Engine().CreateObject("o");
  Ref<Recorder> r = o->AddComponent<Recorder>(&j, "r");
  world.Step();
  world.Engine().Destroy(r.Get());
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);  // a component being destroyed is no longer found
  world.Step();
  EXPECT_FALSE(r);
  EXPECT_EQ(j.Count("r:destroy"), 1);
  EXPECT_EQ(o->Components().size(), 0u);
  EXPECT_FALSE(o->IsPendingDestroy());
}

TEST(Destruction, DestroyHookOnlyForBehavioursThatWereCreated) {
  Journal j;
  testing_support::TestWorld world;
  SceneObject* o = world.Engine().CreateObject("o");
  // The object is switched off before the component is added, so the Recorder is never created in
  // the sense of its hooks. An empty journal shows that no disable or destroy is reported either.
  o->SetActive(false);
  o->AddComponent<Recorder>(&j, "r");
  world.Engine().Destroy(o);
  world.Step();
  EXPECT_TRUE(j.entries.empty());
}

TEST(Destruction, SceneReplacementDestroysOldObjectsBeforeNewOnesExistButKeepsPersistentOnes) {
  Journal j;
  testing_support::TestWorld world;
  SceneObject* old = world.Engine().CreateObject("old");
  old->AddComponent<Recorder>(&j, "old");
  SceneObject* keeper = world.Engine().CreateObject("keeper");
  world.Engine().DontDestroyOnLoad(keeper);
  Ref<SceneObject> keeperHandle = keeper;
  world.Step();
  // No Step follows before the checks, so the old scene's objects must be destroyed within this
  // call.
  world.Engine().ReplaceActiveScene("Next", 1);
  EXPECT_EQ(j.Count("old:destroy"), 1);
  EXPECT_TRUE(keeperHandle);
  EXPECT_EQ(world.Engine().ActiveScene().GetName(), "Next");
  EXPECT_EQ(world.Engine().FindObject("keeper"), keeper);
}
