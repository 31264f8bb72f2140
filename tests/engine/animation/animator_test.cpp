/*
 * Runs the Animator component inside a small engine world, to check what the runtime alone can't
 * show: its place in the frame, its clock, event delivery, enabling, posing of child objects and
 * loading through the "controller" field. The AnimatorTest fixture registers the components and
 * adds an AnimationSystem, then each test creates objects, attaches an Animator with a fixture
 * controller and steps whole frames. Sixty frames amount to one second of game time at a time
 * scale of 1, and the expected values are worked out from that. LogCapture collects warnings and
 * errors where these are the result under test.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/animation/animation_system.h"
#include "engine/animation/register.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_context.h"
#include "engine/core/time.h"
#include "engine/math/math.h"
#include "tests/engine/animation/animation_test_helpers.h"
#include "tests/support/test_world.h"

namespace engine::test {
namespace {

// Receives the animation events of the fixture controllers.
class EventReceiver : public Behaviour {
 public:
  // Binds the method name used by the fixture's events to the member function. The string has to
  // match the one in the controller file.
  static void Register(ComponentRegistry& registry) {
    registry.Add<EventReceiver>("TestAnimationEventReceiver")
        .Method("PlayerSetDamage", &EventReceiver::PlayerSetDamage);
  }
  // Adds up instead of overwriting, so an event delivered twice would show as 2.
  void PlayerSetDamage(int amount) { Damage += amount; }
  int Damage = 0;
};

// Reads the animator from both sides of the animation phase and sets a trigger on request.
class FrameProbe : public Behaviour {
 public:
  // Reads the state before setting the trigger, so SeenInFrame holds what the previous frame left
  // behind. Clearing the name afterwards makes each request set its trigger in one frame only.
  void OnFrame() override {
    SeenInFrame = Target->GetCurrentAnimatorStateInfo(0).Name;
    if (!TriggerToSet.empty()) Target->SetTrigger(TriggerToSet);
    TriggerToSet.clear();
  }
  void OnLateFrame() override { SeenInLate = Target->GetCurrentAnimatorStateInfo(0).Name; }
  // Must be assigned before the first step, because both frame callbacks use it without a check.
  // The probe does not own it.
  Animator* Target = nullptr;
  std::string TriggerToSet;
  std::string SeenInFrame;
  std::string SeenInLate;
};

// Resolves asset paths against the repository root, so fixtures can be named like assets.
class TestFieldContext : public FieldContext {
 public:
  void ResolveObject(const std::string&, std::function<std::string(SceneObject*)>) override {}
  SceneObject* LoadTemplate(const std::string&) override { return nullptr; }
  // Returns the full path if the file can be opened. Otherwise it records an error and returns an
  // empty string.
  std::string ResolveAssetPath(const std::string& path) override {
    std::string full = std::string(VELKA_SOURCE_DIR) + "/" + path;
    if (std::ifstream(full)) return full;
    Error("missing asset " + path);
    return {};
  }
  void Error(const std::string& message) override { Errors.push_back(message); }
  std::vector<std::string> Errors;
};

class AnimatorTest : public ::testing::Test {
 protected:
  // Runs before each test. The registry is a shared instance, while the world and its
  // AnimationSystem belong to the one test.
  void SetUp() override {
    RegisterAnimationComponents(ComponentRegistry::Instance());
    EventReceiver::Register(ComponentRegistry::Instance());
    _world.Engine().AddSystem(std::make_unique<AnimationSystem>());
  }

  SceneObject* Create(const std::string& name, SceneObject* parent = nullptr) {
    return _world.Engine().CreateObject(name, parent);
  }
  Animator* AddAnimator(SceneObject* object, const std::string& fixture) {
    auto* animator = object->AddComponent<Animator>();
    animator->SetController(LoadAnimatorFixture(fixture));
    return animator;
  }
  void Step(int frames = 1) { _world.Step(frames); }

  testing_support::TestWorld _world;
};

TEST_F(AnimatorTest, AnimatorEvaluatesAfterTheFrameUpdateAndBeforeTheLateUpdate) {
  SceneObject* enemy = Create("enemy");
  Animator* animator = AddAnimator(enemy, "enemy.json");
  auto* probe = enemy->AddComponent<FrameProbe>();
  probe->Target = animator;
  // A first frame without a request lets the animator settle in Idle. In the second frame the
  // probe reads Idle, sets the trigger, and sees Attack in its late callback, which places the
  // animator's evaluation between the two.
  Step();
  probe->TriggerToSet = "AttackTrigger";
  Step();
  EXPECT_EQ(probe->SeenInFrame, "Idle");
  EXPECT_EQ(probe->SeenInLate, "Attack");  // consumed in the same frame
  Step();
  EXPECT_EQ(probe->SeenInFrame, "Attack");
}

TEST_F(AnimatorTest, AnimatorAdvancesByTheFrameDeltaTimesItsSpeed) {
  struct Case {
    float timeScale;
    float speed;
    bool unscaled;
    float secondsPerSecond;
  };
  // The last column is how many seconds of animation pass in one real second. The last two rows
  // differ only in UnscaledTime: with a time scale of 0 the animator stands still, unless it runs
  // on unscaled time.
  const Case cases[] = {{1.0f, 1.0f, false, 1.0f}, {0.5f, 1.0f, false, 0.5f}, {1.0f, 2.0f, false, 2.0f},
                        {1.0f, 0.0f, false, 0.0f}, {0.0f, 1.0f, false, 0.0f}, {0.0f, 1.0f, true, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " speed " << c.speed << " unscaled " << c.unscaled);
    Animator* animator = AddAnimator(Create("animated"), "enemy.json");  // Idle: a 2 s loop
    animator->Speed = c.speed;
    animator->UnscaledTime = c.unscaled;
    Time::SetTimeScale(c.timeScale);
    Step();  // lets the time scale take effect
    // Restarts Idle at 0, which drops whatever the settling frame added. Sixty frames then play
    // secondsPerSecond seconds of the 2 s loop: a scale of 0.5 gives 0.5 s, a normalised time of
    // 0.25.
    animator->Play("Idle");
    Step(60);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, c.secondsPerSecond / 2.0f, 1e-4f);
  }
  // The time scale is global, so it is put back for the tests that follow.
  Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, AnimationEventReachesEveryBehaviourOfItsObjectButNotItsChildren) {
  SceneObject* enemy = Create("enemy");
  SceneObject* hand = Create("hand", enemy);
  Animator* animator = AddAnimator(enemy, "enemy.json");
  auto* enabled = enemy->AddComponent<EventReceiver>();
  auto* disabled = enemy->AddComponent<EventReceiver>();
  disabled->SetEnabled(false);
  auto* child = hand->AddComponent<EventReceiver>();
  animator->Play("Attack");  // PlayerSetDamage(1) at 0.6 s
  // Thirty frames are 0.5 s, short of the event at 0.6 s, and the next thirty cross it. The
  // disabled receiver is expected to get the event too, since only the object decides who receives
  // it.
  Step(30);
  EXPECT_EQ(enabled->Damage, 0);
  Step(30);
  EXPECT_EQ(enabled->Damage, 1);
  EXPECT_EQ(disabled->Damage, 1);
  EXPECT_EQ(child->Damage, 0);
}

TEST_F(AnimatorTest, AnimationEventWithoutAReceiverLogsOneError) {
  LogCapture log;
  Animator* animator = AddAnimator(Create("lonely"), "enemy.json");
  // Each round plays Attack for a full second and so passes the event at 0.6 s. Two missed
  // deliveries must still leave a single error.
  for (int i = 0; i < 2; ++i) {
    animator->Play("Attack");
    Step(60);
  }
  std::vector<std::string> errors;
  for (const std::string& line : log.Lines()) {
    if (line.rfind("ERROR ", 0) == 0) errors.push_back(line);
  }
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("lonely: animation event \"PlayerSetDamage\""), std::string::npos) << errors[0];
}

// Covers both ways of switching off, the component alone or its whole object, each with and
// without KeepStateOnDisable. The two ways must give the same result.
TEST_F(AnimatorTest, DisablingOrDeactivatingResetsTheAnimatorUnlessItKeepsItsState) {
  enum class Off { Component, Object };
  struct Case {
    Off off;
    bool keep;
  };
  for (Case c : {Case{Off::Component, false}, Case{Off::Object, false}, Case{Off::Component, true},
                 Case{Off::Object, true}}) {
    SCOPED_TRACE(testing::Message() << "object " << (c.off == Off::Object) << " keep " << c.keep);
    SceneObject* object = Create("enemy");
    Animator* animator = AddAnimator(object, "enemy.json");
    animator->KeepStateOnDisable = c.keep;
    animator->SetBool("Calm", false);  // Idle -> Look
    animator->SetInteger("Hits", 7);
    Step(10);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Look"));
    // Taken just before switching off. With the state kept, the ten frames spent off must not add
    // to it.
    float before = animator->GetCurrentAnimatorStateInfo(0).NormalizedTime;

    if (c.off == Off::Object) object->SetActive(false);
    else animator->SetEnabled(false);
    Step(10);  // no evaluation while off
    if (c.off == Off::Object) object->SetActive(true);
    else animator->SetEnabled(true);

    // Read before another frame runs, so the reset must already be visible when the animator comes
    // back on.
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.IsName("Look"), c.keep);
    EXPECT_FLOAT_EQ(info.NormalizedTime, c.keep ? before : 0.0f);
    EXPECT_EQ(animator->GetInteger("Hits"), c.keep ? 7 : 3);
    // Calm defaults to true and was set to false above. It reads false when the state is kept and
    // true after a reset.
    EXPECT_EQ(animator->GetBool("Calm"), !c.keep);
  }
}

TEST_F(AnimatorTest, TransformClipPosesTheNamedChildrenAndLeavesTheAnimatorsObjectInPlace) {
  SceneObject* door = Create("door");
  door->GetTransform().SetLocalRotation(math::Euler(0.0f, 30.0f, 0.0f));  // placed in its wall
  SceneObject* leaf = Create("Leaf", door);
  SceneObject* handle = Create("Handle", leaf);
  Animator* animator = AddAnimator(door, "door.json");
  animator->SetBool("Open", true);
  Step();  // enters Opening: leaf 0 -> 90 over 2 s, handle dips to 0.9 at 1 s
  // One second is half of the 2 s opening, so the leaf stands at 45 of its 90 degrees and the
  // handle is at its lowest point. The door keeps the 30 degrees it was placed with, because the
  // clip poses only the children it names.
  Step(60);
  EXPECT_NEAR(math::Angle(kQuaternionIdentity, leaf->GetTransform().LocalRotation()), 45.0f, 0.1f);
  EXPECT_NEAR(handle->GetTransform().LocalPosition().y, 0.9f, 1e-3f);
  EXPECT_TRUE(math::Equal(door->GetTransform().LocalRotation(), math::Euler(0.0f, 30.0f, 0.0f)));
}

TEST_F(AnimatorTest, ClipNamingAMissingChildWarnsOnce) {
  LogCapture log;
  AddAnimator(Create("door"), "door.json");  // animates "Leaf", which this object lacks
  Step(5);
  std::vector<std::string> lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"Leaf\", which is not a child of this object"), std::string::npos) << lines[0];
}

TEST_F(AnimatorTest, ControllerFieldLoadsItsFileAndReportsEveryProblemOfABrokenOne) {
  const ComponentTypeInfo* type = ComponentRegistry::Instance().Find("Animator");
  ASSERT_TRUE(type);
  const FieldInfo* field = type->FindField("controller");
  ASSERT_TRUE(field);
  Animator* animator = Create("animated")->AddComponent<Animator>();

  TestFieldContext good;
  EXPECT_TRUE(field->read(*animator, Value("tests/fixtures/animators/enemy.json"), good));
  EXPECT_TRUE(good.Errors.empty());
  ASSERT_TRUE(animator->GetController());
  // Writing the field gives back the path as it was read, not the full path it was resolved to, so
  // a saved scene stays independent of where the repository lies.
  EXPECT_EQ(field->write(*animator), Value("tests/fixtures/animators/enemy.json"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  TestFieldContext broken;
  // A read succeeds when the value has the right type, even if the file it names is broken. The
  // problems go to the context one by one, and the good controller set before is replaced by null.
  // Only a value of the wrong type, such as the number below, makes the read return false.
  EXPECT_TRUE(field->read(*animator, Value("tests/fixtures/animators/broken.json"), broken));
  ASSERT_EQ(broken.Errors.size(), 2u);
  EXPECT_NE(broken.Errors[0].find("broken.json: state \"Idle\""), std::string::npos) << broken.Errors[0];
  EXPECT_EQ(animator->GetController(), nullptr);

  TestFieldContext wrongType;
  EXPECT_FALSE(field->read(*animator, Value(3), wrongType));
}

}  // namespace
}  // namespace engine::test
