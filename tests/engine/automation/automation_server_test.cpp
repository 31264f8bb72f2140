/*
 * Talks to AutomationServer as a client would: one JSON line goes in through Ask, and the answer
 * line is parsed back into a Value. The commands act on a small scene, where "house" has the
 * children "kitchen" and "hall" and the kitchen carries a Valve. The tests follow commands through
 * to the scene and the component registry, and check how failures are answered. A last test covers
 * the JSON writer alone.
 */
#include <gtest/gtest.h>

#include "engine/automation/automation_server.h"
#include "engine/automation/json_line.h"
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "tests/support/test_world.h"

using engine::AutomationServer;
using engine::Value;

namespace {

// A component with a float, a bool, an object reference, a counter and two methods, so that field
// access and calls with and without an argument can be tried. Its registered name, "TestValve", is
// the one the commands use.
class Valve : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& r) {
    r.Add<Valve>("TestValve")
        .Field("pressure", &Valve::pressure)
        .Field("open", &Valve::open)
        .Field("next", &Valve::next)
        .State("turns", &Valve::turns)
        .Method("Turn", &Valve::Turn)
        .Method("TurnBy", &Valve::TurnBy);
  }
  void Turn() { ++turns; }
  void TurnBy(int n) { turns += n; }
  float pressure = 1.5f;
  bool open = false;
  engine::Ref<engine::SceneObject> next;
  int turns = 0;
};

class AutomationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This runs before each test on the shared registry, so registering the same component again
    // has to be harmless.
    Valve::Register(engine::ComponentRegistry::Instance());
    engine::SceneObject* house = world.Engine().CreateObject("house");
    engine::SceneObject* kitchen = world.Engine().CreateObject("kitchen", house);
    kitchen->GetTransform().SetPosition({1, 2, 3});
    kitchen->AddComponent<Valve>();
    world.Engine().CreateObject("hall", house);
  }
  Value Ask(const std::string& line) {
    Value answer;
    std::string error;
    // This check covers bad commands too: whatever goes in, the answer must be a valid JSON line.
    EXPECT_TRUE(engine::ParseJsonLine(server.Handle(line), answer, error)) << error;
    return answer;
  }
  testing_support::TestWorld world;
  // The server is given the world's engine, so it is declared after the world: members are built
  // in this order and destroyed in reverse.
  AutomationServer server{world.Engine()};
};

}  // namespace

TEST_F(AutomationTest, FindByPathReportsPoseAndComponentsAndByComponentListsCarriers) {
  Value a = Ask(R"({"cmd":"find","path":"house/kitchen"})");
  EXPECT_TRUE(a.Find("ok")->AsBool());
  EXPECT_TRUE(a.Find("exists")->AsBool());
  // The answer has been through JSON text, so the parsed position must compare equal to a Value
  // made from a Vector3.
  EXPECT_EQ(*a.Find("position"), Value(engine::Vector3(1, 2, 3)));
  EXPECT_EQ(*a.Find("components"), Value(Value::Array{Value("TestValve")}));
  // A path that leads nowhere is a normal answer to find, with "exists" false, whereas get on such
  // a path is an error.
  EXPECT_FALSE(Ask(R"({"cmd":"find","path":"house/attic"})").Find("exists")->AsBool());
  Value c = Ask(R"({"cmd":"find","component":"TestValve"})");
  EXPECT_EQ(*c.Find("paths"), Value(Value::Array{Value("house/kitchen")}));
}

TEST_F(AutomationTest, GetSetAndCallGoThroughTheRegistry) {
  EXPECT_EQ(*Ask(R"({"cmd":"get","path":"house/kitchen","component":"TestValve","field":"pressure"})").Find("value"), Value(1.5));
  EXPECT_TRUE(Ask(R"({"cmd":"set","path":"house/kitchen","component":"TestValve","field":"open","value":true})").Find("ok")->AsBool());
  // A reference is set as an object with a "ref" path but read back as the plain path string.
  EXPECT_TRUE(Ask(R"({"cmd":"set","path":"house/kitchen","component":"TestValve","field":"next","value":{"ref":"house/hall"}})").Find("ok")->AsBool());
  EXPECT_EQ(*Ask(R"({"cmd":"get","path":"house/kitchen","component":"TestValve","field":"next"})").Find("value"), Value("house/hall"));
  Ask(R"({"cmd":"call","path":"house/kitchen","component":"TestValve","method":"Turn"})");
  Ask(R"({"cmd":"call","path":"house/kitchen","component":"TestValve","method":"TurnBy","args":[4]})");
  // Turn adds 1 and TurnBy adds 4, which gives 5. The counter is registered as state, and get
  // reads it like a field.
  EXPECT_EQ(*Ask(R"({"cmd":"get","path":"house/kitchen","component":"TestValve","field":"turns"})").Find("value"), Value(5));
}

TEST_F(AutomationTest, BadCommandsAnswerOkFalseWithAReasonAndTheServerKeepsGoing) {
  struct Case {
    const char* line;
    const char* errorPart;
  };
  // The first two lines differ in kind: one is not JSON at all, the other is valid JSON but not an
  // object. The later ones parse, and fail on the command, path, field, value type, reference,
  // argument count or position.
  const Case cases[] = {
      {"this is not json", "malformed"},
      {R"([1,2])", "malformed"},
      {R"({"cmd":"fly"})", "not available: fly"},
      {R"({"cmd":"get","path":"nowhere","component":"TestValve","field":"pressure"})", "no object"},
      {R"({"cmd":"get","path":"house/kitchen","component":"TestValve","field":"nope"})", "no field"},
      {R"({"cmd":"set","path":"house/kitchen","component":"TestValve","field":"pressure","value":"high"})", "expected float"},
      {R"({"cmd":"set","path":"house/kitchen","component":"TestValve","field":"next","value":{"ref":"gone"}})", "no object at 'gone'"},
      {R"({"cmd":"call","path":"house/kitchen","component":"TestValve","method":"TurnBy"})", "takes one argument"},
      {R"({"cmd":"teleport","path":"house/kitchen","position":[1,2]})", "position"},
  };
  for (const Case& c : cases) {
    Value a = Ask(c.line);
    EXPECT_FALSE(a.Find("ok")->AsBool()) << c.line;
    // The next check dereferences the error, so a missing one must stop the test here.
    ASSERT_NE(a.Find("error"), nullptr) << c.line;
    EXPECT_NE(a.Find("error")->AsString().find(c.errorPart), std::string::npos) << c.line << " -> " << a.Find("error")->AsString();
  }
  // The same server handled all the bad lines, so a good answer now shows that none of them left
  // it unusable.
  EXPECT_TRUE(Ask(R"({"cmd":"find","path":"house"})").Find("ok")->AsBool());
}

TEST_F(AutomationTest, TeleportMovesAtOnceAndLogDrainsTheEngineLog) {
  Ask(R"({"cmd":"teleport","path":"house/hall","position":[5,0,5],"rotation":[0,90,0]})");
  Value a = Ask(R"({"cmd":"find","path":"house/hall"})");
  EXPECT_EQ(*a.Find("position"), Value(engine::Vector3(5, 0, 5)));
  // Drops what was logged earlier, so that the answer holds exactly the one line written next.
  engine::DrainLogBuffer();
  engine::LogInfo("hello from the test");
  Value log = Ask(R"({"cmd":"log"})");
  EXPECT_EQ(*log.Find("lines"), Value(Value::Array{Value("INFO hello from the test")}));
  EXPECT_TRUE(Ask(R"({"cmd":"quit"})").Find("ok")->AsBool());
  // The quit command is answered first and merely leaves a request, which the server's owner can
  // read here.
  EXPECT_TRUE(server.QuitRequested());
}

TEST(JsonLine, AnswersAreCompactWithSortedKeysAndWholeNumbersAsIntegers) {
  Value v;
  // "b" is inserted before "a" to show that the output order comes from sorting. An empty Value is
  // written as null.
  v["b"] = 750;
  v["a"] = 12.5;
  v["c"] = Value(Value::Array{Value(true), Value()});
  EXPECT_EQ(engine::ToJsonLine(v), R"({"a":12.5,"b":750,"c":[true,null]})");
}
