// Problems of broken files: every one reported, each with its file, object path and field; the
// checker over whole assets folders.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/scene/scene_checker.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_loader.h"
#include "tests/engine/scene/temp_assets.h"
#include "tests/engine/scene/test_components.h"
#include "tests/support/test_world.h"

using engine::SceneProblem;

namespace {

// One expected problem. File, object path and field are compared in full, while messagePart has to
// occur somewhere in the message. An empty objectPath or field means the problem must carry an
// empty one too, as for a file that cannot be parsed.
struct Expected {
  const char* file;
  const char* objectPath;
  const char* field;
  const char* messagePart;
};

// Every problem of the broken fixture folder, and nothing else.
const Expected BROKEN_FIXTURE_PROBLEMS[] = {
    {"scenes/build.json", "", "scenes", "scene 'Absent' is listed but scenes/Absent.json does not exist"},
    {"scenes/Syntax.json", "", "", "JSON syntax error"},
    {"scenes/Broken.json", "room", "layer", "unknown layer 'Cellar'"},
    {"scenes/Broken.json", "room", "tag", "unknown tag 'Villain'"},
    {"scenes/Broken.json", "room", "components[0]", "unknown component type 'TestDoorr' (did you mean 'TestDoor'?)"},
    {"scenes/Broken.json", "room", "TestProbe.lable", "unknown field 'lable' of TestProbe (did you mean 'label'?)"},
    {"scenes/Broken.json", "room", "TestProbe.speed", "wrong value type: expected float, got \"fast\""},
    {"scenes/Broken.json", "room", "TestProbe.count", "wrong value type: expected int, got 1.5"},
    {"scenes/Broken.json", "room", "TestProbe.clip", "missing asset 'clips/missing.clip'"},
    {"scenes/Broken.json", "room", "TestProbe.partner", "dangling reference 'room/nowhere'"},
    {"scenes/Broken.json", "room", "TestProbe.onUse", "component TestProbe has no bindable method 'Explode'"},
    {"scenes/Broken.json", "room/room", "id", "duplicate id 'room': already used by 'room'"},
    {"scenes/Broken.json", "room/door", "set.TestDoor.isNeedkey", "wrong value type: expected bool, got \"yes\""},
    {"templates/bad_door.json", "bad_door", "TestDoor.hinge", "dangling reference 'bad_door/hnge'"},
    {"scenes/Broken.json", "up", "TestProbe.partner", "reference '../room' uses '..'"},
};

// Line and column are not compared, so the Syntax.json row matches wherever in the file the error
// is reported.
bool Matches(const SceneProblem& p, const Expected& e) {
  return p.File == e.file && p.ObjectPath == e.objectPath && p.Field == e.field &&
         p.Message.find(e.messagePart) != std::string::npos;
}

// Text for failure messages, one indented line per problem; an empty list gives an empty string.
std::string Listing(const std::vector<SceneProblem>& problems) {
  std::string out;
  for (const auto& p : problems) out += "  " + p.ToString() + "\n";
  return out;
}

class SceneProblemsTest : public ::testing::Test {
 protected:
  // The component registry is shared by the whole process, and the fixtures name TestProbe and
  // TestDoor, which have to be registered before a file that uses them is checked.
  void SetUp() override { scene_test::RegisterTestComponents(); }
};

TEST_F(SceneProblemsTest, CheckerReportsEveryProblemOfTheBrokenFixtureWithFileObjectPathAndField) {
  std::vector<SceneProblem> problems = engine::CheckAllScenes(scene_test::FixtureRoot("broken"));
  // The loop proves that no expected problem is absent; the size comparison after it proves that
  // nothing else was reported. No two rows share the same file, object path and field, so one
  // reported problem cannot satisfy two rows.
  for (const Expected& e : BROKEN_FIXTURE_PROBLEMS) {
    bool found = false;
    for (const auto& p : problems) found = found || Matches(p, e);
    EXPECT_TRUE(found) << "missing: " << e.file << ": " << e.objectPath << ": " << e.field << ": " << e.messagePart
                       << "\nreported:\n" << Listing(problems);
  }
  // The template's own mistake is listed once, though the scene places it and it is checked alone.
  EXPECT_EQ(problems.size(), std::size(BROKEN_FIXTURE_PROBLEMS)) << Listing(problems);
}

TEST_F(SceneProblemsTest, LoadingTheBrokenSceneReturnsTheSameProblemsAsTheChecker) {
  testing_support::TestWorld world;
  engine::SceneLoader loader(world.Engine(), scene_test::FixtureRoot("broken"));
  engine::SceneBuild build = loader.LoadScene("scenes/Broken.json");
  // Counts the rows that concern this one scene. The template's row belongs to it because the
  // scene places that template, while the rows of build.json and Syntax.json do not, which leaves
  // 13 of the 15.
  size_t brokenSceneProblems = 0;
  for (const Expected& e : BROKEN_FIXTURE_PROBLEMS) {
    // The fields are C strings, so a plain == would compare addresses; the std::string makes it
    // compare the text.
    if (std::string(e.file) == "scenes/Broken.json" || std::string(e.file) == "templates/bad_door.json") ++brokenSceneProblems;
  }
  // Compares the number of problems; their contents are matched in the checker test above.
  EXPECT_EQ(build.Problems.size(), brokenSceneProblems) << Listing(build.Problems);
}

TEST_F(SceneProblemsTest, CheckerFindsNoProblemInTheGoodFixture) {
  std::vector<SceneProblem> problems = engine::CheckAllScenes(scene_test::FixtureRoot("good"));
  EXPECT_TRUE(problems.empty()) << Listing(problems);
}

TEST_F(SceneProblemsTest, CheckerNeedsTheSceneListButNoSceneOrTemplateFiles) {
  scene_test::TempAssets assets;
  // The folder is still empty here, so the single problem is the absent scene list. Once a list
  // naming no scenes is written, the same folder has nothing to report.
  std::vector<SceneProblem> problems = engine::CheckAllScenes(assets.Root());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].File, "scenes/build.json");
  assets.Write("scenes/build.json", R"({"scenes": []})");
  EXPECT_TRUE(engine::CheckAllScenes(assets.Root()).empty());
}

TEST_F(SceneProblemsTest, SyntaxErrorsGiveLineAndColumn) {
  struct Case {
    const char* text;
    int line;
    int column;
  };
  const Case cases[] = {
      {"{\n  \"objects\": [\n    {\"id\": \"a\",, }\n  ]\n}", 3, 16},
      {"{\"objects\": [}", 1, 14},
      {"{\"objects\": []", 1, 15},
      {"", 1, 1},
  };
  for (const Case& c : cases) {
    engine::SceneFile file = engine::SceneFile::Parse(c.text, "scenes/X.json");
    EXPECT_FALSE(file.IsReadable());
    // Parsing stops at the first error and gives one problem. The assertion is fatal because the
    // lines below index the list.
    ASSERT_EQ(file.Problems().size(), 1u) << c.text;
    EXPECT_EQ(file.Problems()[0].Line, c.line) << c.text;
    EXPECT_EQ(file.Problems()[0].Column, c.column) << c.text;
    // rfind with start position 0 can match at the beginning alone, so this checks that the
    // printed problem starts with file and line, such as "scenes/X.json:3:".
    EXPECT_EQ(file.Problems()[0].ToString().rfind("scenes/X.json:" + std::to_string(c.line) + ":", 0), 0u)
        << file.Problems()[0].ToString();
  }
}

TEST_F(SceneProblemsTest, KeyWrittenTwiceIsReportedWithWhereItIs) {
  engine::SceneFile file = engine::SceneFile::Parse(
      R"({"objects": [{"id": "a", "components": [{"type": "TestProbe", "speed": 1, "speed": 2}]}]})", "scenes/X.json");
  // A repeated key is a problem but not a syntax error: the file stays readable, and the message
  // names the key and gives the place as a path of keys and array indexes.
  EXPECT_TRUE(file.IsReadable());
  ASSERT_EQ(file.Problems().size(), 1u);
  EXPECT_NE(file.Problems()[0].Message.find("'speed' is written twice"), std::string::npos);
  EXPECT_NE(file.Problems()[0].Message.find("/objects/0/components/0"), std::string::npos) << file.Problems()[0].Message;
}

// Each row is a single scene entry with one mistake, which must yield exactly one problem. Field
// names the entry's own key, or the component type and its field, such as "TestProbe.door"; a
// component without a type is named by its index instead.
TEST_F(SceneProblemsTest, EntriesWithMisspelledOrMisshapenPartsAreReported) {
  struct Case {
    const char* object;
    const char* field;
    const char* messagePart;
  };
  // References to "a" point back at the entry itself, so they resolve and the remaining mistake is
  // the one under test. Ring is registered on the probe component, yet the event targets the
  // object alone, so it is looked up as an object method. The `rings` row fails because the probe
  // registers that member as state, not as a field.
  const Case cases[] = {
      {R"({"id": "a", "chidren": []})", "chidren", "unknown key (did you mean 'children'?)"},
      {R"({"id": "a", "transform": {"position": [1, 2]}})", "transform.position", "expected [x, y, z]"},
      {R"({"id": "a", "transform": {"rotaton": [1, 2, 3]}})", "transform.rotaton", "did you mean 'rotation'?"},
      {R"({"id": "a", "layer": 32})", "layer", "whole number from 0 to 31"},
      {R"({"id": "a", "layer": 1.5})", "layer", "whole number from 0 to 31"},
      {R"({"id": "a", "active": "no"})", "active", "expected bool"},
      {R"({"id": "a", "components": [{"speed": 1}]})", "components[0]", "needs \"type\""},
      {R"({"id": "a", "components": [{"type": "TestProbe", "rings": 3}]})", "TestProbe.rings", "run-time state"},
      {R"({"id": "a", "components": [{"type": "TestProbe", "enabled": 0}]})", "TestProbe.enabled", "expected bool"},
      {R"({"id": "a", "components": [{"type": "TestProbe", "onUse": [{"target": {"ref": "a"}, "method": "Ring"}]}]})",
       "TestProbe.onUse", "object method 'Ring' does not exist"},
      {R"({"id": "a", "components": [{"type": "TestProbe", "door": {"ref": "a", "component": "TestDoor"}}]})",
       "TestProbe.door", "has no component TestDoor"},
      {R"({"id": "a", "components": [{"type": "TestProbe", "prefab": "templates/none.json"}]})", "TestProbe.prefab",
       "missing template 'templates/none.json'"},
      {R"({"template": "templates/none.json", "id": "a"})", "template", "missing template 'templates/none.json'"},
      {R"({"id": "a/b"})", "id", "may not contain '/'"},
      {R"({"name": "nameless"})", "id", "missing \"id\""},
  };
  for (const Case& c : cases) {
    // A new folder and world for each row keep objects and files of one case out of the next.
    // S.json is the folder's sole file, so "templates/none.json" is bound to be absent.
    scene_test::TempAssets assets;
    assets.Write("scenes/S.json", std::string(R"({"objects": [)") + c.object + "]}");
    testing_support::TestWorld world;
    engine::SceneLoader loader(world.Engine(), assets.Root());
    // CheckScene returns the problems directly, without a SceneBuild as LoadScene gives.
    std::vector<SceneProblem> problems = loader.CheckScene("scenes/S.json");
    ASSERT_EQ(problems.size(), 1u) << c.object << "\n" << Listing(problems);
    EXPECT_EQ(problems[0].File, "scenes/S.json");
    EXPECT_EQ(problems[0].Field, c.field) << c.object;
    EXPECT_NE(problems[0].Message.find(c.messagePart), std::string::npos) << problems[0].ToString();
  }
}

TEST_F(SceneProblemsTest, ProblemReadsAsOneLine) {
  struct Case {
    SceneProblem problem;
    const char* text;
  };
  // Parts are joined with ": " and empty ones are dropped together with their separator. Line and
  // column, the last two values, are attached to the file name; the rows that leave them out print
  // none.
  const Case cases[] = {
      {{"scenes/A.json", "house/door", "Door.isNeedkey", "wrong value type: expected bool"},
       "scenes/A.json: house/door: Door.isNeedkey: wrong value type: expected bool"},
      {{"scenes/A.json", "", "", "the file does not exist"}, "scenes/A.json: the file does not exist"},
      {{"scenes/A.json", "", "", "JSON syntax error", 3, 7}, "scenes/A.json:3:7: JSON syntax error"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.problem.ToString(), c.text);
}

}  // namespace
