// Scene changes: direct and asynchronous loads at the end of a frame, objects kept across
// loads, and failed loads that leave the running scene alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/scene/temp_assets.h"
#include "tests/engine/scene/test_components.h"
#include "tests/support/test_world.h"

using engine::AsyncOperation;
using engine::SceneManager;
using engine::SceneObject;

namespace {

// Starts each test with the fixture's "Hall" as the running scene. The names received through
// SceneLoaded collect in a list, so tests can check which loads really took place.
class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_test::RegisterTestComponents();
    scene_test::Journal().clear();
    // The engine takes ownership of the manager; the pointer kept here only observes it and is
    // valid as long as the world lives.
    manager = world.Engine().AddSystem(std::make_unique<SceneManager>(world.Engine(), scene_test::FixtureRoot("good")));
    manager->SceneLoaded.Subscribe(this, 1, [this](engine::Scene& scene) { loaded.push_back(scene.GetName()); });
    ASSERT_TRUE(manager->LoadSceneImmediately("Hall"));
    // The start-up load has filled both records. Emptying them leaves only what the test itself
    // causes.
    loaded.clear();
    scene_test::Journal().clear();
  }
  // Log output is switched back on here and not in the test body, so it also happens when an
  // assertion ends a test early.
  void TearDown() override { engine::SetLogToStderr(true); }

  const std::string& ActiveName() { return manager->GetActiveScene().GetName(); }
  int JournalIndex(const std::string& entry) {
    auto& j = scene_test::Journal();
    auto it = std::find(j.begin(), j.end(), entry);
    return it == j.end() ? -1 : static_cast<int>(it - j.begin());
  }

  testing_support::TestWorld world;
  SceneManager* manager = nullptr;
  std::vector<std::string> loaded;
};

TEST_F(SceneManagerTest, ManagerIsReachableAndKnowsTheSceneList) {
  EXPECT_EQ(SceneManager::Current(), manager);
  EXPECT_EQ(manager->SceneCountInBuildList(), 2);
  EXPECT_EQ(ActiveName(), "Hall");
  EXPECT_EQ(manager->GetActiveScene().GetBuildIndex(), 0);
}

TEST_F(SceneManagerTest, DirectLoadReplacesTheSceneAtTheEndOfTheFrameAndIgnoresASecondRequest) {
  EXPECT_TRUE(manager->LoadScene("cellar"));
  // Index 0 is "Hall". The refusal depends on the pending change, not on the index, which is in
  // the list.
  EXPECT_FALSE(manager->LoadScene(0));  // a change is pending: ignored
  EXPECT_EQ(ActiveName(), "Hall");
  EXPECT_TRUE(manager->IsLoading());
  // The change takes place at the end of this frame; until then the old scene is still the active
  // one, as checked above.
  world.Step();
  EXPECT_EQ(ActiveName(), "Cellar");
  EXPECT_EQ(manager->GetActiveScene().GetBuildIndex(), 1);
  EXPECT_EQ(loaded, std::vector<std::string>{"Cellar"});
  EXPECT_FALSE(manager->IsLoading());
  EXPECT_EQ(world.Engine().FindObject("House"), nullptr);
  // The old scene is gone before the new scene's first creation hook.
  ASSERT_GE(JournalIndex("create:cellar"), 0);
  EXPECT_LT(JournalIndex("destroy:house"), JournalIndex("create:cellar"));
  EXPECT_LT(JournalIndex("destroy:panel"), JournalIndex("create:cellar"));
  world.Step();
  EXPECT_EQ(ActiveName(), "Cellar");  // the ignored request stays ignored
  EXPECT_GE(JournalIndex("start:cellar"), 0);
}

TEST_F(SceneManagerTest, ObjectsKeptWithDontDestroyOnLoadSurviveTheChange) {
  SceneObject* keeper = world.Engine().CreateObject("Keeper");
  world.Engine().CreateObject("Child", keeper);
  world.Engine().DontDestroyOnLoad(keeper);
  // A Ref turns false once its object is destroyed, which a raw pointer could not show. The house
  // serves as the counterpart that must go.
  engine::Ref<SceneObject> keeperRef(keeper);
  engine::Ref<SceneObject> houseRef(world.Engine().FindObject("House"));
  ASSERT_TRUE(manager->LoadScene("Cellar"));
  world.Step(2);
  EXPECT_FALSE(houseRef);
  ASSERT_TRUE(keeperRef);
  // Only the parent was marked, so its child must have come along and still be attached to it.
  EXPECT_EQ(world.Engine().FindObject("Keeper/Child")->GetTransform().Parent(), &keeper->GetTransform());
  EXPECT_NE(world.Engine().FindObject("Cellar"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  std::shared_ptr<AsyncOperation> op = manager->LoadSceneAsync("Cellar");
  // Must be set before the first step; otherwise the load could go on to activate the scene by
  // itself.
  op->SetAllowSceneActivation(false);
  bool completed = false;
  op->OnCompleted([&completed](AsyncOperation&) { completed = true; });
  float previous = op->Progress();
  EXPECT_EQ(previous, 0.0f);
  int framesToReady = 0;
  // The limit of 20 frames ends the loop if progress gets stuck, and the checks below then fail
  // instead of the test hanging.
  while (op->Progress() < 0.9f && framesToReady < 20) {
    world.Step();
    ++framesToReady;
    EXPECT_GE(op->Progress(), previous);
    previous = op->Progress();
  }
  EXPECT_GT(framesToReady, 1);  // spread over frames
  for (int i = 0; i < 30; ++i) {
    world.Step();
    // An exact comparison is intended: a held load stays at this very value however many frames
    // pass.
    EXPECT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
  }
  EXPECT_EQ(op->GetStatus(), AsyncOperation::Status::WaitingForActivation);
  EXPECT_EQ(ActiveName(), "Hall");
  EXPECT_TRUE(loaded.empty());
  EXPECT_FALSE(completed);

  op->SetAllowSceneActivation(true);
  // A single frame is enough once activation is allowed, since the loading work is already done.
  world.Step();
  EXPECT_EQ(ActiveName(), "Cellar");
  EXPECT_EQ(op->Progress(), 1.0f);
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(completed);
  EXPECT_EQ(loaded, std::vector<std::string>{"Cellar"});
}

TEST_F(SceneManagerTest, AsyncLoadsWaitForTheOneInFrontAndADirectLoadSupersedesThem) {
  // Both direct forms: the frame-end load and the immediate one a start-up or a tool uses.
  for (const bool immediately : {false, true}) {
    SCOPED_TRACE(immediately ? "LoadSceneImmediately" : "LoadScene");
    // Each pass has to start from "Hall", so that the later switch to "Cellar" is a visible
    // change.
    ASSERT_TRUE(manager->LoadSceneImmediately("Hall"));
    auto first = manager->LoadSceneAsync("Cellar");
    auto second = manager->LoadSceneAsync("Hall");
    // Holding the first load keeps it at the front of the queue, so the second one cannot begin.
    first->SetAllowSceneActivation(false);
    world.Step(10);
    EXPECT_EQ(first->Progress(), 0.9f);
    EXPECT_EQ(second->Progress(), 0.0f);  // queued behind the held one
    if (immediately) {
      // This form changes the scene within the call, while the other needs the frame that follows
      // it. From here on both must give the same result.
      ASSERT_TRUE(manager->LoadSceneImmediately("Cellar"));
    } else {
      ASSERT_TRUE(manager->LoadScene("Cellar"));
      world.Step();
    }
    EXPECT_EQ(ActiveName(), "Cellar");
    EXPECT_EQ(first->GetStatus(), AsyncOperation::Status::Superseded);
    EXPECT_EQ(second->GetStatus(), AsyncOperation::Status::Superseded);
    // Superseded operations count as done, so code waiting for one of them does not wait forever.
    EXPECT_TRUE(first->IsDone() && second->IsDone());
    EXPECT_FALSE(manager->IsLoading());
    // A load asked for afterwards is not held up by the superseded ones.
    auto later = manager->LoadSceneAsync("Hall");
    world.Step(10);
    EXPECT_TRUE(later->IsDone());
    EXPECT_EQ(ActiveName(), "Hall");
  }
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedAndTheCurrentSceneKeepsRunning) {
  engine::SetLogToStderr(false);
  // Discards older messages, so that the search at the end sees only what this test logged.
  engine::DrainLogBuffer();
  EXPECT_FALSE(manager->LoadScene("Attic"));
  EXPECT_FALSE(manager->LoadScene(7));
  // An unknown name still yields an operation to query. It has failed from the beginning, without
  // a frame being stepped.
  auto op = manager->LoadSceneAsync("Attic");
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(op->GetStatus(), AsyncOperation::Status::Failed);
  world.Step();
  EXPECT_EQ(ActiveName(), "Hall");
  std::vector<std::string> log = engine::DrainLogBuffer();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.find("'Attic' is not in the scene list") != std::string::npos;
  }));
}

// Uses the broken fixture and loads no scene at first. The survivor therefore lives in the
// engine's starting scene, and its continued existence shows that a failed load replaced nothing.
class FailingSceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_test::RegisterTestComponents();
    engine::SetLogToStderr(false);
    engine::DrainLogBuffer();
    manager = world.Engine().AddSystem(std::make_unique<SceneManager>(world.Engine(), scene_test::FixtureRoot("broken")));
    survivor = world.Engine().CreateObject("Survivor");
  }
  void TearDown() override { engine::SetLogToStderr(true); }

  testing_support::TestWorld world;
  SceneManager* manager = nullptr;
  SceneObject* survivor = nullptr;
};

TEST_F(FailingSceneManagerTest, SceneWithProblemsIsNotLoadedTheProblemsAreLoggedAndTheSceneKeepsRunning) {
  engine::Ref<SceneObject> survivorRef(survivor);
  // The request is accepted because the name is in the list; the problems in the file come to
  // light only when the load is carried out.
  ASSERT_TRUE(manager->LoadScene("Broken"));
  world.Step(2);
  EXPECT_TRUE(survivorRef);
  EXPECT_EQ(world.Engine().ActiveScene().GetName(), "Untitled");
  EXPECT_EQ(world.Engine().FindObject("Room"), nullptr);
  EXPECT_FALSE(manager->LastProblems().empty());
  std::vector<std::string> log = engine::DrainLogBuffer();
  // Each problem must appear in the log with its full text, not just as a summary.
  for (const engine::SceneProblem& p : manager->LastProblems()) {
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&p](const std::string& l) { return l.find(p.ToString()) != std::string::npos; }))
        << p.ToString();
  }
}

TEST_F(FailingSceneManagerTest, FailedAsyncLoadIsDoneWithItsProblemsBeforeReachingNinetyPercent) {
  auto op = manager->LoadSceneAsync("Syntax");
  world.Step(5);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(op->GetStatus(), AsyncOperation::Status::Failed);
  // The file cannot be read as a scene, so the operation ends before the point at which a good
  // load would wait for activation.
  EXPECT_LT(op->Progress(), 0.9f);
  ASSERT_EQ(op->Problems().size(), 1u);
  EXPECT_EQ(op->Problems()[0].File, "scenes/Syntax.json");
  EXPECT_NE(world.Engine().FindObject("Survivor"), nullptr);
  EXPECT_FALSE(manager->IsLoading());
}

}  // namespace
