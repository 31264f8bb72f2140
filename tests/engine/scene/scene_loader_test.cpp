// Building scene and template files: structure, references, templates in place and as master
// copies, and the creation hooks that follow.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/scene/scene_loader.h"
#include "tests/engine/scene/temp_assets.h"
#include "tests/engine/scene/test_components.h"
#include "tests/support/test_world.h"

using engine::SceneObject;
using scene_test::Door;
using scene_test::Probe;

namespace {

// Gives each test its own world and an empty journal. The test components write their hook calls
// to the journal as "hook:label" entries, which is how the tests see what ran and in which order.
class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_test::RegisterTestComponents();
    // The journal is reached through a global function and outlives a single test, so entries of
    // an earlier test must go first.
    scene_test::Journal().clear();
  }

  // Takes a slash-separated path of object names starting at a root, such as "House/Kitchen/Door".
  SceneObject& Find(const std::string& path) {
    SceneObject* found = world.Engine().FindObject(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }

  testing_support::TestWorld world;
};

// Gives the position of the first matching entry, or -1 when there is none, so the result serves
// both as a presence check and for comparing order.
int IndexOf(const std::vector<std::string>& list, const std::string& entry) {
  auto it = std::find(list.begin(), list.end(), entry);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TEST_F(SceneLoaderTest, FixtureSceneBuildsItsObjectsAndRunsCreationHooksInFileOrderBeforeAnyEnable) {
  engine::SceneLoader loader(world.Engine(), scene_test::FixtureRoot("good"));
  engine::SceneBuild build = loader.LoadScene("scenes/Hall.json");
  for (const auto& p : build.Problems) ADD_FAILURE() << p.ToString();
  ASSERT_EQ(build.Roots.size(), 2u);
  EXPECT_EQ(build.Roots[0]->GetName(), "House");
  EXPECT_EQ(build.Roots[1]->GetName(), "Panel");

  // Parents before children, file order; the inactive lamp is not created.
  const std::vector<std::string> creates = {"create:house", "create:kitchen", "create:kitchen hinge",
                                            "create:hinge", "create:key", "create:panel"};
  std::vector<std::string> seen;
  for (const auto& e : scene_test::Journal()) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It drops the other hooks but keeps the order of the creation entries.
    if (e.rfind("create:", 0) == 0) seen.push_back(e);
  }
  EXPECT_EQ(seen, creates);
  // The panel is the last creation in the list above, so finding it before the house's enable
  // entry shows that the whole scene was created first. A missing enable entry gives -1 and fails
  // the check.
  EXPECT_LT(IndexOf(scene_test::Journal(), "create:panel"), IndexOf(scene_test::Journal(), "enable:house"));
  EXPECT_EQ(IndexOf(scene_test::Journal(), "start:house"), -1);  // first-frame hooks wait for the frame
  world.Step();
  EXPECT_GE(IndexOf(scene_test::Journal(), "start:house"), 0);
}

TEST_F(SceneLoaderTest, ObjectEntriesSetNameTagLayerActiveTransformAndFields) {
  engine::SceneLoader loader(world.Engine(), scene_test::FixtureRoot("good"));
  ASSERT_TRUE(loader.LoadScene("scenes/Hall.json").Ok());
  SceneObject& kitchen = Find("House/Kitchen");
  EXPECT_EQ(kitchen.GetTag(), "Respawn");
  EXPECT_EQ(kitchen.GetLayer(), engine::Layers::IGNORE_RAYCAST);
  EXPECT_FLOAT_EQ(kitchen.GetTransform().LocalPosition().z, 2.0f);
  EXPECT_FLOAT_EQ(kitchen.GetTransform().LocalScale().y, 2.0f);
  EXPECT_TRUE(engine::math::Equal(kitchen.GetTransform().LocalRotation(), engine::math::Euler(0, 90, 0)));
  auto* probe = kitchen.GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  EXPECT_EQ(probe->count, 3);
  EXPECT_FALSE(Find("House/Lamp").ActiveSelf());
  EXPECT_EQ(Find("House/Kitchen/Door").GetLayer(), 4);  // the entry's layer replaces the template's
}

// Places the same door template twice in one scene, once with many overrides and once with few.
// Comparing the two copies shows that an override stays with its own entry and that neither copy
// points into the other.
TEST_F(SceneLoaderTest, PlacedTemplateTakesTheEntryOverridesAndResolvesItsOwnReferencesPerCopy) {
  engine::SceneLoader loader(world.Engine(), scene_test::FixtureRoot("good"));
  ASSERT_TRUE(loader.LoadScene("scenes/Hall.json").Ok());
  SceneObject& kitchenDoor = Find("House/Kitchen/KitchenDoor");
  SceneObject& pantryDoor = Find("House/Kitchen/Door");  // keeps the template's name
  SceneObject& key = Find("House/Key");
  auto* kitchen = kitchenDoor.GetComponent<Door>();
  auto* pantry = pantryDoor.GetComponent<Door>();
  // Both pointers are dereferenced from here on, so the test has to stop if either component is
  // missing.
  ASSERT_TRUE(kitchen && pantry);

  EXPECT_FLOAT_EQ(kitchenDoor.GetTransform().LocalPosition().z, 3.0f);
  EXPECT_TRUE(kitchen->isNeedkey);
  EXPECT_FALSE(pantry->isNeedkey);
  EXPECT_EQ(kitchen->key.Get(), &key);  // written in the scene: resolves among the scene's ids
  EXPECT_FALSE(pantry->key);            // null replaces the template's reference

  // References inside the template point into the same copy.
  SceneObject& kitchenHinge = Find("House/Kitchen/KitchenDoor/Hinge");
  SceneObject& pantryHinge = Find("House/Kitchen/Door/Hinge");
  EXPECT_EQ(kitchen->hinge.Get(), &kitchenHinge);
  EXPECT_EQ(pantry->hinge.Get(), &pantryHinge);
  // The reference also works upwards: the hinge, a child, names the root of its own copy.
  EXPECT_EQ(kitchenHinge.GetComponent<Probe>()->partner.Get(), &kitchenDoor);
  EXPECT_EQ(kitchenHinge.GetComponent<Probe>()->label, "kitchen hinge");  // "hinge/TestProbe" override
  EXPECT_EQ(pantryHinge.GetComponent<Probe>()->label, "hinge");

  // An overridden list replaces the template's list as a whole.
  ASSERT_EQ(kitchen->guards.size(), 3u);
  EXPECT_EQ(kitchen->guards[0].Get(), &key);
  EXPECT_EQ(kitchen->guards[2].Get(), &Find("Panel"));
  // This entry leaves the list alone, so it keeps the template's two guards, resolved to this
  // copy's hinge and root rather than to the other door's.
  ASSERT_EQ(pantry->guards.size(), 2u);
  EXPECT_EQ(pantry->guards[0].Get(), &pantryHinge);
  EXPECT_EQ(pantry->guards[1].Get(), &pantryDoor);

  // A child the entry adds sits below the template's root.
  EXPECT_EQ(Find("House/Kitchen/KitchenDoor/Sign").GetTransform().Parent(), &kitchenDoor.GetTransform());
}

TEST_F(SceneLoaderTest, ReferencesAndTheEventListPointAtTheRightObjectsAndCallThem) {
  engine::SceneLoader loader(world.Engine(), scene_test::FixtureRoot("good"));
  ASSERT_TRUE(loader.LoadScene("scenes/Hall.json").Ok());
  auto* panel = Find("Panel").GetComponent<Probe>();
  ASSERT_NE(panel, nullptr);
  SceneObject& lamp = Find("House/Lamp");
  EXPECT_EQ(panel->partner.Get(), &Find("House/Kitchen/KitchenDoor/Hinge"));
  EXPECT_EQ(panel->door.Get(), Find("House/Kitchen/KitchenDoor").GetComponent<Door>());
  ASSERT_EQ(panel->watched.size(), 3u);
  EXPECT_EQ(panel->watched[0].Get(), &Find("House/Key"));
  EXPECT_EQ(panel->watched[1].Get(), &lamp);
  EXPECT_EQ(panel->watched[2].Get(), &Find("House/Kitchen/Door"));
  EXPECT_EQ(panel->clip.path, (scene_test::FixtureRoot("good") / "clips/creak.clip").string());

  // Lets the first-frame hooks run before the journal is cleared, so that what is found afterwards
  // comes from the event call.
  world.Step();
  scene_test::Journal().clear();
  // Runs the bindings written in the scene file: the door opens once, 5 is added and the lamp is
  // activated. No frame is stepped afterwards, so all these effects, the lamp's creation hook
  // included, must happen within this call.
  panel->onUse.Invoke();
  EXPECT_EQ(panel->door->opened, 1);
  EXPECT_EQ(panel->added, 5);
  EXPECT_TRUE(lamp.ActiveInHierarchy());
  EXPECT_GE(IndexOf(scene_test::Journal(), "create:lamp"), 0);  // activated by the binding
}

TEST_F(SceneLoaderTest, TemplateNamedByPathIsOneMasterCopyThatInstantiateCopiesWithRemappedReferences) {
  engine::SceneLoader loader(world.Engine(), scene_test::FixtureRoot("good"));
  ASSERT_TRUE(loader.LoadScene("scenes/Hall.json").Ok());
  // The field holds a template path instead of a reference to a scene object, so it yields the
  // master copy and not something placed in the scene.
  SceneObject* master = Find("Panel").GetComponent<Probe>()->prefab.Get();
  ASSERT_NE(master, nullptr);
  EXPECT_TRUE(master->IsPrototype());
  EXPECT_EQ(IndexOf(scene_test::Journal(), "create:post"), -1);  // a master copy never goes live

  // Another load (another loader too) reuses the master copy.
  engine::SceneLoader other(world.Engine(), scene_test::FixtureRoot("good"));
  EXPECT_EQ(other.LoadTemplate("templates/lamp_post.json"), master);
  // A leading "assets/" names the same file, so both spellings must lead to one master copy and
  // not to two.
  EXPECT_EQ(other.LoadTemplate("assets/templates/lamp_post.json"), master);

  SceneObject* copy = world.Engine().Instantiate(*master);
  auto* probe = copy->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  ASSERT_NE(copy->GetTransform().Find("Bulb"), nullptr);
  // The master's partner is its own bulb. The copy must point to the bulb below itself; a plain
  // copy of the reference would still lead to the master's.
  EXPECT_EQ(probe->partner.Get(), &copy->GetTransform().Find("Bulb")->GetSceneObject());
  EXPECT_GE(IndexOf(scene_test::Journal(), "create:post"), 0);
}

// A scene is built completely or not at all: with problems in the file the result has no roots,
// and no component hook may have run.
TEST_F(SceneLoaderTest, SceneWithProblemsBuildsNothingThatSurvivesAndRunsNoHook) {
  engine::SceneLoader loader(world.Engine(), scene_test::FixtureRoot("broken"));
  engine::SceneBuild build = loader.LoadScene("scenes/Broken.json");
  EXPECT_FALSE(build.Ok());
  EXPECT_TRUE(build.Roots.empty());
  EXPECT_TRUE(scene_test::Journal().empty());
  // Gives anything still queued from the abandoned build a frame in which to show up before the
  // world is searched.
  world.Step();
  EXPECT_EQ(world.Engine().FindObject("Room"), nullptr);
  EXPECT_TRUE(world.Engine().ActiveScene().Roots().empty());
}

// The scene places loop.json, whose child places loop_b.json, whose root places loop.json again
// while that is still being expanded. The problem is reported once, at the file that closes the
// circle, not at the scene that started it.
TEST_F(SceneLoaderTest, TemplatesThatPlaceThemselvesAreReportedInsteadOfRecursing) {
  scene_test::TempAssets assets;
  assets.Write("templates/loop.json", R"({"id": "outer", "children": [{"template": "templates/loop_b.json", "id": "b"}]})");
  assets.Write("templates/loop_b.json", R"({"template": "templates/loop.json", "id": "again"})");
  assets.Write("scenes/S.json", R"({"objects": [{"template": "templates/loop.json", "id": "start"}]})");
  engine::SceneLoader loader(world.Engine(), assets.Root());
  std::vector<engine::SceneProblem> problems = loader.CheckScene("scenes/S.json");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].File, "templates/loop_b.json");
  EXPECT_EQ(problems[0].Field, "template");
  EXPECT_NE(problems[0].Message.find("places itself"), std::string::npos) << problems[0].ToString();
}

// Naming a template in a field only refers to it, unlike placing it, so a file may name itself.
// The reference must lead to the master copy being loaded, without a second one being made.
TEST_F(SceneLoaderTest, MasterCopyThatNamesItsOwnFileRefersToItself) {
  scene_test::TempAssets assets;
  assets.Write("templates/spawner.json",
               R"({"id": "spawner", "components": [{"type": "TestProbe", "prefab": "templates/spawner.json"}]})");
  engine::SceneLoader loader(world.Engine(), assets.Root());
  std::vector<engine::SceneProblem> problems;
  SceneObject* master = loader.LoadTemplate("templates/spawner.json", &problems);
  ASSERT_NE(master, nullptr);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(master->GetComponent<Probe>()->prefab.Get(), master);
}

TEST_F(SceneLoaderTest, ReferencePathsMustBeIdPathsFromTheFileRoot) {
  // The reference text is put into the scene file, and the expected text is a part of the
  // problem's message. An empty expected text means that the reference must resolve.
  struct Case {
    const char* ref;
    const char* expected;
  };
  // Object b lies below a, so "a/b" is its full path, while "b" alone dangles although such an
  // object exists. "a/../a" would lead back to a if it were simplified, yet it is refused: paths
  // are taken literally.
  const Case cases[] = {
      {"a/b", ""},
      {"b", "dangling reference 'b'"},
      {"a/../a", "uses '..'"},
      {"./a", "uses '.'"},
      {"a//b", "empty part"},
      {"/a", "empty part"},
      {"", "empty reference"},
  };
  for (const Case& c : cases) {
    scene_test::TempAssets assets;
    // The raw string is split around the reference, which lands between the quotes of the "ref"
    // value.
    assets.Write("scenes/S.json", std::string(R"({"objects": [{"id": "a", "children": [{"id": "b"}]},
        {"id": "user", "components": [{"type": "TestProbe", "partner": {"ref": ")") + c.ref + R"("}}]}]})");
    engine::SceneLoader loader(world.Engine(), assets.Root());
    std::vector<engine::SceneProblem> problems = loader.CheckScene("scenes/S.json");
    // A zero first character means an empty expected text, the case without problems.
    if (*c.expected == 0) {
      EXPECT_TRUE(problems.empty()) << c.ref;
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << c.ref;
    EXPECT_EQ(problems[0].ObjectPath, "user");
    EXPECT_EQ(problems[0].Field, "TestProbe.partner");
    EXPECT_NE(problems[0].Message.find(c.expected), std::string::npos) << problems[0].ToString();
  }
}

// The template's lid and the added lid would both have the path "crate/lid", so a reference to it
// could mean either one.
TEST_F(SceneLoaderTest, ChildOfAPlacedTemplateMayNotReuseAnIdOfTheTemplate) {
  scene_test::TempAssets assets;
  assets.Write("templates/box.json", R"({"id": "box", "children": [{"id": "lid"}]})");
  assets.Write("scenes/S.json", R"({"objects": [{"template": "templates/box.json", "id": "crate",
      "children": [{"id": "lid"}]}]})");
  engine::SceneLoader loader(world.Engine(), assets.Root());
  std::vector<engine::SceneProblem> problems = loader.CheckScene("scenes/S.json");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].ObjectPath, "crate/lid");
  EXPECT_NE(problems[0].Message.find("names two objects"), std::string::npos) << problems[0].ToString();
}

}  // namespace
