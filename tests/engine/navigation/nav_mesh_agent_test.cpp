/*
 * Drives a NavMeshAgent component frame by frame and checks how the scene object and the agent
 * behind it follow each other. The fixture builds a two-room level, adds the component while the
 * scene is still loading and then finishes loading. Tests set a destination or change a field,
 * step the world, and read back the Transform, the component and its agent. Movement needs a step
 * to show, whereas enabling, disabling and SetDestination are answered at once. Two tests do
 * without the fixture: one uses a world that lacks the navigation system, the other looks at the
 * component registry.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/math.h"
#include "engine/navigation/nav_agent.h"
#include "tests/engine/navigation/nav_test_world.h"

namespace engine {
namespace {

const Vector3 IN_A{3, 0, 1};
const Vector3 IN_B{17, 0, 1};

// A two-room scene, loaded, with one walker standing in room A.
class NavMeshAgentTest : public ::testing::Test {
 protected:
  // The walker gets its position before its component, so the agent starts from IN_A. The closing
  // ASSERT stops a test whose agent never reached the mesh.
  void SetUp() override {
    nav_test::BuildTwoRooms(_world.GetEngine());
    _walker = _world.GetEngine().CreateObject("walker");
    _walker->GetTransform().SetPosition(IN_A);
    _agent = _walker->AddComponent<NavMeshAgent>();
    _world.FinishLoading();
    ASSERT_TRUE(_agent->IsOnNavMesh());
  }

  // Steps frames until the agent stands at the end of its path; false on time-out.
  bool StepUntilArrived(float maxSeconds = 20.0f) {
    // Counts 60 frames to the second, so the default of 20 seconds allows 1200 steps.
    for (int i = 0; i < static_cast<int>(maxSeconds * 60.0f); ++i) {
      _world.World().Step();
      // All three conditions are needed: an agent that is close enough but still braking has not
      // arrived. With the default StoppingDistance of 0 the remaining distance must come down to
      // 0.
      if (!_agent->PathPending() && _agent->RemainingDistance() <= _agent->StoppingDistance &&
          _agent->Velocity() == kVectorZero) {
        return true;
      }
    }
    return false;
  }

  Transform& WalkerTransform() { return _walker->GetTransform(); }

  nav_test::NavWorld _world;
  SceneObject* _walker = nullptr;
  NavMeshAgent* _agent = nullptr;
};

TEST_F(NavMeshAgentTest, WalksItsObjectToTheDestinationFacingTheWayItGoes) {
  ASSERT_TRUE(_agent->SetDestination(IN_B));
  float furthestX = WalkerTransform().Position().x;
  bool facedForward = false;
  // At the default speed of 3.5 and acceleration of 8, full speed takes about 0.44 s. 90 frames,
  // 1.5 s at 60 a second, therefore leave ample time to cover the 1 m asked for below.
  for (int i = 0; i < 90; ++i) {
    _world.World().Step();
    // The object is wherever the agent is, turned to its yaw.
    ASSERT_EQ(WalkerTransform().Position(), _agent->GetAgent()->ObjectPosition());
    EXPECT_TRUE(math::Equal(WalkerTransform().Rotation(), math::Euler(0, _agent->GetAgent()->Yaw(), 0)));
    furthestX = std::max(furthestX, WalkerTransform().Position().x);
    const Vector3 v = _agent->Velocity();
    // A velocity near zero has no usable direction, hence the minimum of 1. One frame within 10
    // degrees is enough, which allows for turning at the start and at corners.
    if (math::Magnitude(v) > 1.0f && math::Angle(WalkerTransform().Forward(), v) < 10.0f) facedForward = true;
  }
  EXPECT_GT(furthestX, IN_A.x + 1.0f);
  EXPECT_TRUE(facedForward);
  ASSERT_TRUE(StepUntilArrived());
  EXPECT_LT(glm::distance(WalkerTransform().Position(), _agent->Destination()), 0.01f);
  EXPECT_GT(WalkerTransform().Position().x, 16.5f);
}

TEST_F(NavMeshAgentTest, DesignerFieldsChangedAtRunTimeTakeEffectNextFrame) {
  ASSERT_TRUE(_agent->SetDestination(IN_B));
  _agent->Speed = 1.0f;
  // At speed 1 these two seconds cover about 2 of the 14 m or more to IN_B, so the agent is still
  // cruising when its velocity is read.
  _world.World().Step(120);
  EXPECT_NEAR(math::Magnitude(_agent->Velocity()), 1.0f, 0.01f);
  // 100 is more than the whole remaining route, so the agent is close enough wherever it stands
  // and has to halt.
  _agent->StoppingDistance = 100.0f;
  _world.World().Step(60);
  EXPECT_EQ(_agent->Velocity(), kVectorZero);
  EXPECT_LE(_agent->RemainingDistance(), _agent->StoppingDistance);
}

TEST_F(NavMeshAgentTest, BaseOffsetRaisesTheObjectAboveTheMesh) {
  _agent->BaseOffset = 1.0f;
  _world.World().Step();
  EXPECT_NEAR(WalkerTransform().Position().y, _agent->GetAgent()->Position().y + 1.0f, 1e-5f);
  // Warping takes an object position.
  ASSERT_TRUE(_agent->Warp({5, 1, 5}));
  // Object height 1 less BaseOffset 1 gives agent height 0, the floor. No step runs in between, so
  // Warp itself must place the object.
  EXPECT_NEAR(WalkerTransform().Position().y, 1.0f, 0.01f);
  EXPECT_NEAR(_agent->GetAgent()->Position().y, 0.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, FrozenWhileTheTimeScaleIsZero) {
  ASSERT_TRUE(_agent->SetDestination(IN_B));
  _world.World().Step(30);
  Time::SetTimeScale(0.0f);
  _world.World().Step();  // the frame in which the change lands
  const Vector3 held = WalkerTransform().Position();
  _world.World().Step(60);
  // Exact equality, since without scaled time the object may not drift at all. The check is
  // non-fatal, so the scale returns to 1 even when it fails.
  EXPECT_EQ(WalkerTransform().Position(), held);
  Time::SetTimeScale(1.0f);
  _world.World().Step(5);
  EXPECT_NE(WalkerTransform().Position(), held);
}

TEST_F(NavMeshAgentTest, DisableMoveEnableStartsAfreshAtTheNewSpot) {
  ASSERT_TRUE(_agent->SetDestination(IN_B));
  _world.World().Step(30);
  EXPECT_EQ(_world.System().AgentCount(), 1);

  // Disabling acts before any step: the agent leaves the system, and the component answers without
  // it by false, null or INFINITE_DISTANCE.
  _agent->SetEnabled(false);
  EXPECT_EQ(_world.System().AgentCount(), 0);
  EXPECT_EQ(_agent->GetAgent(), nullptr);
  EXPECT_FALSE(_agent->SetDestination(IN_B));
  EXPECT_EQ(_agent->RemainingDistance(), NavAgent::INFINITE_DISTANCE);
  WalkerTransform().SetPosition({15, 0, 6});
  _world.World().Step(10);
  EXPECT_EQ(WalkerTransform().Position(), Vector3(15, 0, 6));

  // The new agent starts from the object's present position and has no path, so ten more frames
  // leave the object where it is.
  _agent->SetEnabled(true);
  EXPECT_EQ(_world.System().AgentCount(), 1);
  EXPECT_FALSE(_agent->HasPath());
  EXPECT_LT(glm::distance(_agent->GetAgent()->Position(), Vector3(15, 0, 6)), 0.01f);
  _world.World().Step(10);
  EXPECT_LT(glm::distance(WalkerTransform().Position(), Vector3(15, 0, 6)), 0.01f);
}

TEST_F(NavMeshAgentTest, MovingTheObjectFromCodeWarpsTheAgentAndKeepsItsDestination) {
  ASSERT_TRUE(_agent->SetDestination(IN_B));
  _world.World().Step(30);
  const Vector3 destination = _agent->Destination();
  WalkerTransform().SetPosition({12, 0, 6});
  // One frame at speed 3.5 covers about 0.06 m, well inside the 0.2 allowed below.
  _world.World().Step();
  // Picked up from the new spot, not dragged back.
  EXPECT_LT(glm::distance(WalkerTransform().Position(), Vector3(12, 0, 6)), 0.2f);
  EXPECT_TRUE(_agent->HasPath());
  EXPECT_EQ(_agent->Destination(), destination);
  ASSERT_TRUE(StepUntilArrived());
  EXPECT_LT(glm::distance(WalkerTransform().Position(), destination), 0.01f);
}

TEST_F(NavMeshAgentTest, UpdatePositionOffLeavesTheObjectWhereItIs) {
  _agent->UpdatePosition = false;
  _agent->UpdateRotation = false;
  const Quaternion turned = math::Euler(0, 45, 0);
  WalkerTransform().SetRotation(turned);
  ASSERT_TRUE(_agent->SetDestination(IN_B));
  _world.World().Step(60);
  EXPECT_EQ(WalkerTransform().Position(), IN_A);
  EXPECT_TRUE(math::Equal(WalkerTransform().Rotation(), turned));
  // Shows that the agent did walk; otherwise the test would also pass if nothing had moved.
  EXPECT_GT(_agent->GetAgent()->Position().x, IN_A.x + 1.0f);
}

TEST_F(NavMeshAgentTest, StoppedAgentHoldsItsPathUntilReleased) {
  ASSERT_TRUE(_agent->SetDestination(IN_B));
  _world.World().Step(30);
  _agent->IsStopped = true;
  _world.World().Step(60);
  EXPECT_EQ(_agent->Velocity(), kVectorZero);
  EXPECT_TRUE(_agent->HasPath());
  // Clearing the flag is enough to resume; the destination is not set again.
  _agent->IsStopped = false;
  ASSERT_TRUE(StepUntilArrived());
}

TEST_F(NavMeshAgentTest, DestroyingTheObjectRemovesItsAgent) {
  _world.GetEngine().Destroy(_walker);
  // The count is read after a step, which leaves a deferred destruction its frame. The later steps
  // check that the world runs on without the agent.
  _world.World().Step();
  EXPECT_EQ(_world.System().AgentCount(), 0);
  _world.World().Step(3);
}

TEST_F(NavMeshAgentTest, AgentsEnabledBeforeTheMeshExistsArePlacedWhenItIsBuilt) {
  // SetUp's walker was enabled before FinishLoading built the mesh; a second one joins late.
  SceneObject* late = _world.GetEngine().CreateObject("late");
  late->GetTransform().SetPosition({16, 0.8f, 7});
  NavMeshAgent* lateAgent = late->AddComponent<NavMeshAgent>();
  // The mesh exists by now, so the agent is placed before any step runs. The next frame brings the
  // object down from 0.8 to the floor.
  EXPECT_TRUE(lateAgent->IsOnNavMesh());
  _world.World().Step();
  EXPECT_NEAR(late->GetTransform().Position().y, 0.0f, 0.01f);
  ASSERT_TRUE(lateAgent->SetDestination(IN_A));
  EXPECT_EQ(lateAgent->PathStatus(), NavPathStatus::Complete);
}

TEST(NavMeshAgentWithoutSystem, ReportsTheMissingSystemAndDoesNothing) {
  SetLogToStderr(false);
  // Empties the buffer so that only later lines are searched. No frame runs before the second
  // drain, so the report must come from creating the world or adding the component.
  DrainLogBuffer();
  testing_support::TestWorld world;
  SceneObject* walker = world.Engine().CreateObject("walker");
  NavMeshAgent* agent = walker->AddComponent<NavMeshAgent>();
  bool reported = false;
  for (const std::string& line : DrainLogBuffer())
    reported = reported || line.find("NavigationSystem") != std::string::npos;
  SetLogToStderr(true);
  EXPECT_TRUE(reported);
  EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->Warp({1, 0, 1}));
  world.Step(3);
  EXPECT_EQ(walker->GetTransform().Position(), kVectorZero);
}

TEST(NavMeshAgentRegistry, DesignerFieldsAreRegisteredWithTheirDefaults) {
  RegisterNavigationComponents(ComponentRegistry::Instance());
  const ComponentTypeInfo* info = ComponentRegistry::Instance().Find("NavMeshAgent");
  ASSERT_NE(info, nullptr);
  // A freshly constructed component supplies the defaults, and write turns each member into a
  // Value. The numbers in the table are exact in binary floating point, so equality needs no
  // tolerance.
  const NavMeshAgent defaults;
  struct Case {
    const char* field;
    Value expected;
  };
  const Case cases[] = {
      {"speed", 3.5},  {"angularSpeed", 120.0}, {"acceleration", 8.0}, {"stoppingDistance", 0.0}, {"autoBraking", true},
      {"radius", 0.5}, {"height", 2.0},         {"baseOffset", 0.0},   {"isStopped", false}};
  for (const Case& c : cases) {
    const FieldInfo* field = info->FindField(c.field);
    ASSERT_NE(field, nullptr) << c.field;
    EXPECT_EQ(field->write(defaults), c.expected) << c.field;
  }
  const ComponentTypeInfo* source = ComponentRegistry::Instance().Find("NavMeshSource");
  ASSERT_NE(source, nullptr);
  for (const char* field : {"walkable", "center", "size"}) EXPECT_NE(source->FindField(field), nullptr) << field;
}

}  // namespace
}  // namespace engine
