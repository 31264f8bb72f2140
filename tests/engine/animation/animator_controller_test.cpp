/*
 * Loads controller JSON through AnimatorController and checks both outcomes: the parsed tables of
 * a good file, and the error texts of bad ones. Load takes a path and Parse takes text plus a
 * display name; both hand back an AnimatorControllerLoadResult, which is tested with Ok() before
 * its Errors or Message() are read. The error texts share one shape: the file name, then the place
 * inside the file, then the field and what is wrong with it. That shape is the contract these
 * tests hold, so rewording a message in the loader means changing the expectations here.
 */
#include "engine/animation/animator_controller.h"

#include <gtest/gtest.h>

#include "tests/engine/animation/animation_test_helpers.h"

namespace engine::test {
namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// FindParameter and FindState turn a name into an index into Parameters() and States(), so most
// lookups here nest one call in the other. The size assertions stop the test before a fixed index
// could run past the end of a list.
TEST(AnimatorControllerTest, LoadsParametersStatesEventsAndTransitions) {
  auto controller = LoadAnimatorFixture("enemy.json");
  ASSERT_EQ(controller->Parameters().size(), 6u);
  const AnimatorParameter& hits = controller->Parameters()[controller->FindParameter("Hits")];
  EXPECT_EQ(hits.Type, AnimatorParameterType::Int);
  EXPECT_EQ(hits.DefaultInt, 3);
  EXPECT_TRUE(controller->Parameters()[controller->FindParameter("Calm")].DefaultBool);

  EXPECT_EQ(controller->States()[controller->DefaultState()].Name, "Idle");
  // The layer-qualified name and the short name resolve to the same index, while an undeclared
  // name gives -1. A caller must therefore check the result before indexing with it.
  EXPECT_EQ(controller->FindState("Base Layer.Walk"), controller->FindState("Walk"));
  EXPECT_EQ(controller->FindState("Run"), -1);

  const AnimatorState& walk = controller->States()[controller->FindState("Walk")];
  EXPECT_TRUE(walk.Loop);
  // The state holds the parameter's index, not its name, so it is compared with what FindParameter
  // returns.
  EXPECT_EQ(walk.SpeedParameter, controller->FindParameter("WalkSpeed"));
  ASSERT_EQ(walk.Events.size(), 2u);  // sorted by time, not by file order
  EXPECT_EQ(walk.Events[0].Arg, AnimationEventArg::String("left"));
  EXPECT_EQ(walk.Events[1].Arg, AnimationEventArg::String("right"));

  ASSERT_EQ(controller->AnyStateTransitions().size(), 3u);
  EXPECT_FALSE(controller->AnyStateTransitions()[0].CanTransitionToSelf);
  // Any-state transitions keep the order of the file. Index 1 is the attack, whose second
  // condition is an int parameter greater than 0, and index 2 is the one with a 0.5 s cross-fade;
  // the runtime tests build on both.
  const AnimatorTransition& attack = controller->AnyStateTransitions()[1];
  ASSERT_EQ(attack.Conditions.size(), 2u);
  EXPECT_EQ(attack.Conditions[1].Mode, AnimatorConditionMode::Greater);
  EXPECT_EQ(attack.Conditions[1].IntThreshold, 0);
  EXPECT_FLOAT_EQ(controller->AnyStateTransitions()[2].Duration, 0.5f);
}

// Loading carries on after the first mistake, so one pass yields an error for Idle's transition
// and another for the length of Run. The first is compared in full, to pin the order of path,
// state, transition, field and hint; the second only has to contain the expected text.
TEST(AnimatorControllerTest, BrokenFileReportsEveryProblemWithFileStateAndField) {
  std::string path = AnimatorFixturePath("broken.json");
  AnimatorControllerLoadResult result = AnimatorController::Load(path);
  ASSERT_FALSE(result.Ok());
  ASSERT_EQ(result.Errors.size(), 2u) << result.Message();
  EXPECT_EQ(result.Errors[0], path + ": state \"Idle\", transitions[0] (to \"Run\"): field "
                                     "\"conditions[0].parameter\": unknown parameter \"Jump\" (declare it under "
                                     "\"parameters\")");
  EXPECT_TRUE(Contains(result.Errors[1], path + ": state \"Run\": field \"length\": must be greater than 0"));
}

TEST(AnimatorControllerTest, MissingFileIsReportedWithItsPath) {
  AnimatorControllerLoadResult result = AnimatorController::Load("/nonexistent/velka.json");
  ASSERT_FALSE(result.Ok());
  EXPECT_TRUE(Contains(result.Message(), "/nonexistent/velka.json: cannot open"));
}

// Each case: one mistake on a valid base, and the place and field its error must name.
TEST(AnimatorControllerTest, EachKindOfMistakeNamesWhereItIs) {
  // The json is the whole input. The where and field parts are joined without a separator when
  // checked, so where must end with the colon and space that come just before the field in the
  // real message.
  struct Case {
    const char* json;
    const char* where;
    const char* field;
  };
  // Each input must yield exactly one error, so the rest of it has to be valid. The transition to
  // the unknown state "Z" carries an exitTime for that reason: without an exit time or conditions
  // it would also earn the "a transition needs" error of the case after it. A mistake at the top
  // level has no inner place, so its where is just "test.json: ".
  const Case cases[] = {
      {R"({"states": [{"name": "A", "length": 1}]})", "test.json: ", R"(field "defaultState": missing)"},
      {R"({"defaultState": "B", "states": [{"name": "A", "length": 1}]})", "test.json: ",
       R"(field "defaultState": unknown state "B")"},
      {R"({"defaultState": "A", "states": []})", "test.json: ", R"(field "states")"},
      {R"({"defaultState": "A", "states": [{"name": "A", "length": 1}, {"name": "A", "length": 2}]})",
       R"(state "A": )", R"(field "name": a state of this name is already declared)"},
      {R"({"defaultState": "A", "states": [{"name": "A", "length": 1, "looop": true}]})", R"(state "A": )",
       R"(field "looop": unknown field)"},
      {R"({"defaultState": "A", "states": [{"name": "A", "length": 1, "transitions": [{"to": "Z", "exitTime": 1}]}]})",
       R"(state "A", transitions[0] (to "Z"): )", R"(field "to": unknown state "Z")"},
      {R"({"defaultState": "A", "states": [{"name": "A", "length": 1, "transitions": [{"to": "A"}]}]})",
       R"(state "A", transitions[0] (to "A"): )", R"(field "conditions": a transition needs)"},
      {R"({"defaultState": "A", "states": [{"name": "A", "length": 1, "transitions": [{"to": "A", "exitTime": 1, "toSelf": false}]}]})",
       R"(state "A", transitions[0] (to "A"): )", R"(field "toSelf": unknown field)"},
      {R"({"defaultState": "A", "states": [{"name": "A", "length": 1}], "anyState": [{"to": "A", "conditions": [{"parameter": "P", "mode": "set"}]}]})",
       R"(anyState[0] (to "A"): )", R"(field "conditions[0].parameter": unknown parameter "P")"},
      {R"({"parameters": [{"name": "B", "type": "bool"}], "defaultState": "A", "states": [{"name": "A", "length": 1}], "anyState": [{"to": "A", "conditions": [{"parameter": "B", "mode": "greater", "value": 1}]}]})",
       R"(anyState[0] (to "A"): )", R"(field "conditions[0].mode": mode "greater" does not apply to bool)"},
      {R"({"parameters": [{"name": "N", "type": "int"}], "defaultState": "A", "states": [{"name": "A", "length": 1}], "anyState": [{"to": "A", "conditions": [{"parameter": "N", "mode": "equals", "value": 1.5}]}]})",
       R"(anyState[0] (to "A"): )", R"(field "conditions[0].value": expected a whole number)"},
      {R"({"parameters": [{"name": "N", "type": "int"}], "defaultState": "A", "states": [{"name": "A", "length": 1, "speedParameter": "N"}]})",
       R"(state "A": )", R"(field "speedParameter": parameter "N" is int)"},
      {R"({"defaultState": "A", "states": [{"name": "A", "length": 1, "events": [{"time": 1.5, "method": "M"}]}]})",
       R"(state "A": )", R"(field "events[0].time": must be a normalised time)"},
      {R"({"defaultState": "A", "states": [{"name": "A", "length": 1, "events": [{"time": 0.5, "method": "M", "arg": 3}]}]})",
       R"(state "A": )", R"(field "events[0].arg")"},
      {R"({"defaultState": "A", "states": [{"name": "A", "length": 1, "clip": [{"path": "C", "position": [{"t": 0.5, "value": [0,0,0]}, {"t": 0.5, "value": [0,1,0]}]}]}]})",
       R"(state "A": )", R"(field "clip[0].position[1].t": key times must be strictly increasing)"},
      {R"({"defaultState": "A", "states": [{"name": "A", "length": 1, "clip": [{"path": "C", "rotation": [{"t": 2, "value": [0,0,0]}]}]}]})",
       R"(state "A": )", R"(field "clip[0].rotation[0].t": must lie within the state)"},
      {R"({"defaultState": "A", "states": [{"name": "A", "length": 1, "clip": [{"path": "C", "rotation": [{"t": 0, "value": [0,0]}]}]}]})",
       R"(state "A": )", R"(field "clip[0].rotation[0].value": expected three numbers)"},
      {R"({"parameters": [{"name": "T", "type": "trigger", "default": true}], "defaultState": "A", "states": [{"name": "A", "length": 1}]})",
       R"(parameters[0] "T": )", R"(field "default": a trigger has no default)"},
      {R"({"parameters": [{"name": "T", "type": "string"}], "defaultState": "A", "states": [{"name": "A", "length": 1}]})",
       R"(parameters[0] "T": )", R"(field "type": unknown type "string")"},
      {R"({"defaultState": "A", "states": [{"name": "A", "length": 1,}]})", "test.json: ", "not valid JSON"},
  };
  for (const Case& c : cases) {
    // Puts the input text into the failure output, since the cases have no names of their own.
    SCOPED_TRACE(c.json);
    AnimatorControllerLoadResult result = AnimatorController::Parse(c.json, "test.json");
    ASSERT_FALSE(result.Ok());
    ASSERT_EQ(result.Errors.size(), 1u) << result.Message();
    // Calling rfind with position 0 can match only at the start, so this is a prefix test: the
    // file name must lead the message. For the misspelt "looop" the text starts with "test.json: "
    // and the next check finds the state "A" part and the field part side by side.
    EXPECT_EQ(result.Errors[0].rfind("test.json: ", 0), 0u) << result.Errors[0];
    EXPECT_TRUE(Contains(result.Errors[0], std::string(c.where) + c.field)) << result.Errors[0];
  }
}

}  // namespace
}  // namespace engine::test
