/*
 * Drives single agents over one baked house and checks their movement, path state and responses to
 * commands. The mesh is built once for the suite and handed out as const, while each test makes
 * its own agents. A typical test sets a destination, steps in frames of DT and then checks the
 * outcome; WalkToTheEnd is the common loop, and its callback lets a test check rules after each
 * frame. The log test changes global logging state and puts it back before it ends.
 */
#include "engine/navigation/nav_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "tests/engine/navigation/nav_test_scenes.h"

namespace engine {
namespace {

using nav_test::ROOM_A_CENTER;
using nav_test::ROOM_B_CENTER;
using nav_test::ROOM_C_CENTER;

// The frame length also sets the per-frame limits below: an acceleration of 8 allows a speed
// change of 8 / 60, about 0.13, in one frame.
constexpr float DT = 1.0f / 60.0f;
const Vector3 START{2, 0, 1};
// Not in line of sight of START: the path turns at the doorway.
const Vector3 FAR_END{18, 0, 1};

// Leaves out y, so a change of height does not count as speed.
float HorizontalSpeed(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

class NavAgentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    NavMeshBuildResult result = NavMeshBuilder::Build(nav_test::ThreeRooms());
    // A failed ASSERT returns from this function at once, which leaves _mesh null.
    ASSERT_TRUE(result.Ok()) << result.Error;
    // The result is local to this function, so the mesh is moved into an object that lasts until
    // TearDownTestSuite deletes it.
    _mesh = new NavMesh(std::move(result.Mesh));
  }
  static void TearDownTestSuite() {
    delete _mesh;
    _mesh = nullptr;
  }
  static const NavMesh* Mesh() { return _mesh; }

  // Steps until the agent has stopped at the end of its path (or the time runs out); calls
  // `eachFrame` after every step. Returns the seconds it took, or a negative number on time-out.
  static float WalkToTheEnd(NavAgent& agent, float maxSeconds,
                            const std::function<void(const NavAgent&)>& eachFrame = nullptr) {
    // Frames count from 1, so an arrival on the very first step still returns a positive time;
    // callers take anything above 0 as success. 30 seconds are about 1800 frames.
    for (int frame = 1; frame <= static_cast<int>(maxSeconds / DT); ++frame) {
      agent.Update(DT);
      if (eachFrame) eachFrame(agent);
      // Both conditions are needed: an agent can be within the stopping distance while still
      // moving, and it is also at rest before it starts. Without a path the distance is
      // INFINITE_DISTANCE, so the walk times out.
      if (agent.RemainingDistance() <= agent.Settings().StoppingDistance && agent.Velocity() == kVectorZero) {
        return static_cast<float>(frame) * DT;
      }
    }
    return -1.0f;
  }

 private:
  // Owned by the suite and shared by its tests, which reach it through Mesh().
  static NavMesh* _mesh;
};

NavMesh* NavAgentTest::_mesh = nullptr;

TEST_F(NavAgentTest, ReachesItsDestinationWithinTheStoppingDistanceAndStandsStill) {
  struct Case {
    const char* name;
    float stopping;
    bool braking;
    float speed;
    float acceleration;
  };
  // The rows differ in how much room braking takes, which is speed squared over twice the
  // acceleration: about 0.77 for 3.5 and 8, but 2 for the slow starter.
  const Case cases[] = {
      {"defaults", 0.0f, true, 3.5f, 8.0f},
      {"stopping distance", 1.5f, true, 3.5f, 8.0f},
      {"no braking", 0.0f, false, 3.5f, 8.0f},
      {"no braking, stopping distance", 2.0f, false, 3.5f, 8.0f},
      {"fast and nimble", 0.0f, true, 7.0f, 30.0f},
      {"slow starter", 0.5f, true, 2.0f, 1.0f},
  };
  for (const Case& c : cases) {
    NavAgentSettings settings;
    settings.StoppingDistance = c.stopping;
    settings.AutoBraking = c.braking;
    settings.Speed = c.speed;
    settings.Acceleration = c.acceleration;
    NavAgent agent(Mesh(), START, settings);
    ASSERT_TRUE(agent.SetDestination(FAR_END)) << c.name;
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete) << c.name;
    // Right after the request the distance left is the length along the path, including the bend
    // at the doorway, not the straight line.
    EXPECT_NEAR(agent.RemainingDistance(), Mesh()->CalculatePath(START, FAR_END).Length(), 0.01f) << c.name;

    // Read back from the agent, since the request may have been snapped to the mesh.
    const Vector3 destination = agent.Destination();
    ASSERT_GT(WalkToTheEnd(agent, 30.0f), 0.0f) << c.name;
    // The last leg is a long straight line, so the stop point is stoppingDistance from the end.
    EXPECT_NEAR(glm::distance(agent.Position(), destination), c.stopping, 0.01f) << c.name;
    EXPECT_LE(agent.RemainingDistance(), c.stopping) << c.name;
    // Arriving does not clear the path; that takes ResetPath or Warp.
    EXPECT_TRUE(agent.HasPath()) << c.name;
    const Vector3 stoppedAt = agent.Position();
    // One more second shows that the agent does not creep or jitter: position and velocity must
    // match exactly.
    for (int i = 0; i < 60; ++i) agent.Update(DT);
    EXPECT_EQ(agent.Velocity(), kVectorZero) << c.name;
    EXPECT_EQ(agent.Position(), stoppedAt) << c.name;
  }
}

TEST_F(NavAgentTest, WalksOnTheMeshThroughTheDoorWithinItsSpeedAndAcceleration) {
  NavAgent agent(Mesh(), START);
  ASSERT_TRUE(agent.SetDestination(FAR_END));
  const NavAgentSettings& s = agent.Settings();
  Vector3 previous = agent.Position();
  float previousSpeed = 0.0f;
  int frames = 0;
  // The lambda keeps the previous position and speed outside itself, so each frame can be compared
  // with the one before.
  const float seconds = WalkToTheEnd(agent, 30.0f, [&](const NavAgent& a) {
    ++frames;
    const Vector3 p = a.Position();
    // On the mesh: the mesh point nearest the agent is the agent itself.
    const std::optional<Vector3> onMesh = Mesh()->FindNearestPoint(p, {0.05f, 0.5f, 0.05f});
    // Leaves the lambda before the empty optional is dereferenced below. It ends this callback
    // only; the walk itself goes on.
    ASSERT_TRUE(onMesh.has_value()) << "frame " << frames;
    EXPECT_LT(glm::distance(*onMesh, p), 0.01f) << "frame " << frames;
    // Crossing the dividing wall only through the doorway (z 3.4..4.6, less the agent radius).
    if ((previous.x - 10.0f) * (p.x - 10.0f) < 0.0f) {
      // The product above is negative only when the last two positions lie on opposite sides of x
      // = 10, so the doorway is checked just in the frame that crosses it.
      EXPECT_GT(p.z, 3.75f) << "frame " << frames;
      EXPECT_LT(p.z, 4.25f) << "frame " << frames;
    }
    const float speed = HorizontalSpeed(a.Velocity());
    EXPECT_LE(speed, s.Speed + 1e-3f) << "frame " << frames;
    // Limits speeding up only, so slowing down may be sharper here; the braking test covers that
    // side.
    EXPECT_LE(speed - previousSpeed, s.Acceleration * DT + 1e-3f) << "frame " << frames;
    previous = p;
    previousSpeed = speed;
  });
  ASSERT_GT(seconds, 0.0f);
  // Not much slower than the path at top speed plus starting and braking.
  const float pathLength = Mesh()->CalculatePath(START, FAR_END).Length();
  // Starting and braking each cost about speed / (2 * acceleration) more than cruising, so the
  // allowance of twice speed / acceleration is generous. For 3.5 and 8 it is 0.875 s, plus half a
  // second.
  EXPECT_LT(seconds, pathLength / s.Speed + 2.0f * s.Speed / s.Acceleration + 0.5f);
}

TEST_F(NavAgentTest, AutoBrakingSlowsDownSmoothlyAlongTheBrakingCurve) {
  // With a stopping distance the braking curve must end at the stop point, not at the end of the
  // path, so both cases are walked.
  for (float stopping : {0.0f, 1.0f}) {
    NavAgentSettings settings;
    settings.StoppingDistance = stopping;
    NavAgent agent(Mesh(), START, settings);
    ASSERT_TRUE(agent.SetDestination(FAR_END));
    float previousSpeed = 0.0f;
    ASSERT_GT(WalkToTheEnd(agent, 30.0f,
                           [&](const NavAgent& a) {
                             const float v = HorizontalSpeed(a.Velocity());
                             // Never faster than the speed that still stops within the distance left...
                             const float left = std::max(0.0f, a.RemainingDistance() - stopping);
                             // From v * v = 2 * a * d: with an acceleration of 8 and 1 unit left
                             // the limit is 4, and with a quarter of a unit left it is 2. The
                             // clamp to 0 matters because a negative distance would make the
                             // square root NaN.
                             EXPECT_LE(v, std::sqrt(2.0f * settings.Acceleration * left) + 1e-3f) << stopping;
                             // ...and never braking harder than the acceleration allows.
                             EXPECT_GE(v, previousSpeed - settings.Acceleration * DT - 1e-3f) << stopping;
                             previousSpeed = v;
                           }),
              0.0f);
  }
}

TEST_F(NavAgentTest, WithoutBrakingItKeepsFullSpeedUntilTheStopPoint) {
  NavAgentSettings settings;
  settings.AutoBraking = false;
  NavAgent agent(Mesh(), START, settings);
  ASSERT_TRUE(agent.SetDestination(FAR_END));
  float lastMovingSpeed = 0.0f;
  ASSERT_GT(WalkToTheEnd(agent, 30.0f,
                         [&](const NavAgent& a) {
                           // The arrival frame already reports zero, so the last speed above zero
                           // is kept. It must still be the full speed, which means that the stop
                           // happens within one frame.
                           if (a.Velocity() != kVectorZero) lastMovingSpeed = HorizontalSpeed(a.Velocity());
                         }),
            0.0f);
  EXPECT_NEAR(lastMovingSpeed, settings.Speed, 0.01f);
  // At 3.5 units per second a frame covers about 0.06, more than this tolerance, so the last step
  // has to be cut short at the end.
  EXPECT_LT(glm::distance(agent.Position(), agent.Destination()), 0.01f);
}

TEST_F(NavAgentTest, UnreachableDestinationGivesAPartialPathItWalksToTheEnd) {
  // The end of a partial path lies on the edge of the mesh, where a move can fall short of it.
  for (bool braking : {true, false}) {
    NavAgentSettings settings;
    settings.AutoBraking = braking;
    NavAgent agent(Mesh(), ROOM_A_CENTER, settings);
    // An unreachable room still counts as success, because a path to the nearest reachable place
    // exists; PathStatus tells the two apart.
    ASSERT_TRUE(agent.SetDestination(ROOM_C_CENTER));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    // Destination stays the snapped request; the path ends in room B by the closed wall.
    EXPECT_LT(glm::distance(agent.Destination(), ROOM_C_CENTER), 0.01f);
    ASSERT_GT(WalkToTheEnd(agent, 30.0f), 0.0f) << braking;
    EXPECT_NEAR(agent.Position().x, 19.5f, 0.15f) << braking;
    EXPECT_NEAR(agent.Position().z, ROOM_C_CENTER.z, 0.15f) << braking;
    // Waiting at the end (including the periodic new search) keeps it there, at rest.
    const Vector3 stoppedAt = agent.Position();
    // 120 frames are two seconds. The velocity is checked in each of them, since a brief twitch
    // would not show in the final position.
    for (int i = 0; i < 120; ++i) {
      agent.Update(DT);
      EXPECT_EQ(agent.Velocity(), kVectorZero) << braking << " frame " << i;
    }
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    EXPECT_LT(glm::distance(agent.Position(), stoppedAt), 1e-3f) << braking;
    EXPECT_LE(agent.RemainingDistance(), 0.0f) << braking;
  }
}

TEST_F(NavAgentTest, SetDestinationSnapsTheTargetOrFailsKeepingTheOldPath) {
  NavAgent agent(Mesh(), ROOM_A_CENTER);
  // The point is 1.2 above the floor and lands on it, with x and z kept.
  ASSERT_TRUE(agent.SetDestination({18, 1.2f, 7}));
  EXPECT_LT(glm::distance(agent.Destination(), Vector3(18, 0, 7)), 0.01f);
  ASSERT_TRUE(agent.SetDestination({15, 0, 0}));  // inside the outer wall
  EXPECT_NEAR(agent.Destination().z, 0.5f, 0.15f);
  const Vector3 kept = agent.Destination();
  const float remaining = agent.RemainingDistance();

  // The second point is above the floor of room B but 20 units up, so height limits the search as
  // well.
  for (const Vector3& offMesh : {Vector3{100, 0, 100}, Vector3{15, 20, 4}}) {
    EXPECT_FALSE(agent.SetDestination(offMesh));
    EXPECT_TRUE(agent.HasPath());
    // A refused request must leave the old destination and distance exactly as they were.
    EXPECT_EQ(agent.Destination(), kept);
    EXPECT_EQ(agent.RemainingDistance(), remaining);
  }
}

TEST_F(NavAgentTest, WarpMovesAtOnceAndClearsThePath) {
  NavAgent agent(Mesh(), START);
  ASSERT_TRUE(agent.SetDestination(FAR_END));
  for (int i = 0; i < 30; ++i) agent.Update(DT);
  // Makes sure that the agent is really moving, so the zero velocity after the warp means
  // something.
  ASSERT_NE(agent.Velocity(), kVectorZero);

  ASSERT_TRUE(agent.Warp({15, 0.5f, 2}));
  EXPECT_LT(glm::distance(agent.Position(), Vector3{15, 0, 2}), 0.01f);
  EXPECT_FALSE(agent.HasPath());
  EXPECT_EQ(agent.PathStatus(), NavPathStatus::Invalid);
  EXPECT_EQ(agent.RemainingDistance(), NavAgent::INFINITE_DISTANCE);
  EXPECT_EQ(agent.Velocity(), kVectorZero);
  // Without a path the destination is the agent's own position.
  EXPECT_EQ(agent.Destination(), agent.Position());
  const Vector3 warped = agent.Position();
  // A step after the warp must not carry on with the old movement.
  agent.Update(DT);
  EXPECT_EQ(agent.Position(), warped);

  // No mesh near: nothing changes.
  EXPECT_FALSE(agent.Warp({100, 0, 100}));
  // A refused warp keeps both the position and the place on the mesh.
  EXPECT_EQ(agent.Position(), warped);
  EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(NavAgentTest, AgentOffTheMeshRefusesDestinationsUntilWarpedOn) {
  SetLogToStderr(false);
  // Throws away lines logged earlier, so the count below holds just the warnings from this test.
  DrainLogBuffer();
  NavAgent agent(Mesh(), {100, 0, 100});
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_FALSE(agent.SetDestination(ROOM_A_CENTER));
  EXPECT_FALSE(agent.SetDestination(ROOM_B_CENTER));
  const Vector3 destination = agent.Destination();
  EXPECT_TRUE(std::isinf(destination.x) && std::isinf(destination.y) && std::isinf(destination.z));
  NavPath path;
  EXPECT_FALSE(agent.CalculatePath(ROOM_A_CENTER, path));
  // The failed search has to mark the caller's path as Invalid, not only return false.
  EXPECT_EQ(path.Status, NavPathStatus::Invalid);
  agent.Update(DT);
  EXPECT_EQ(agent.Position(), Vector3(100, 0, 100));
  // One warning per stay off the mesh, not one per call.
  int warnings = 0;
  // The comparison gives 0 or 1, so the sum counts the lines that mention SetDestination.
  for (const std::string& line : DrainLogBuffer()) warnings += line.find("SetDestination") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  // This setting is global. The checks since it was switched off are all EXPECTs, which do not
  // return early, so this line is reached.
  SetLogToStderr(true);

  ASSERT_TRUE(agent.Warp(ROOM_A_CENTER));
  EXPECT_TRUE(agent.SetDestination(ROOM_B_CENTER));

  // An agent can be made without a mesh; it counts as off the mesh, and warping fails even to a
  // good position.
  NavAgent noMesh(nullptr, ROOM_A_CENTER);
  EXPECT_FALSE(noMesh.IsOnNavMesh());
  EXPECT_FALSE(noMesh.Warp(ROOM_A_CENTER));
}

TEST_F(NavAgentTest, CalculatePathReportsCompleteAndPartialAsFoundWithoutMoving) {
  NavAgent agent(Mesh(), ROOM_A_CENTER);
  struct Case {
    Vector3 target;
    bool found;
    NavPathStatus status;
  };
  // The return value says whether a path was found, not whether it reaches the target: a partial
  // path still returns true.
  const Case cases[] = {{ROOM_B_CENTER, true, NavPathStatus::Complete},
                        {ROOM_C_CENTER, true, NavPathStatus::Partial},
                        {{100, 0, 100}, false, NavPathStatus::Invalid}};
  for (const Case& c : cases) {
    NavPath path;
    EXPECT_EQ(agent.CalculatePath(c.target, path), c.found);
    EXPECT_EQ(path.Status, c.status);
  }
  // The path goes to the caller's object, so the agent has none of its own and the next update
  // leaves it in place.
  EXPECT_FALSE(agent.HasPath());
  const Vector3 placed = agent.Position();
  agent.Update(DT);
  EXPECT_EQ(agent.Position(), placed);
}

TEST_F(NavAgentTest, IsStoppedHaltsAlongThePathButKeepsIt) {
  NavAgent agent(Mesh(), START);
  ASSERT_TRUE(agent.SetDestination(FAR_END));
  for (int i = 0; i < 60; ++i) agent.Update(DT);
  agent.SetIsStopped(true);
  // It slows down at its acceleration: at most speed / acceleration seconds to rest.
  for (int i = 0; i < static_cast<int>(agent.Settings().Speed / agent.Settings().Acceleration / DT) + 2; ++i) {
    agent.Update(DT);
  }
  EXPECT_EQ(agent.Velocity(), kVectorZero);
  const Vector3 held = agent.Position();
  for (int i = 0; i < 60; ++i) agent.Update(DT);
  // Once at rest the agent must hold exactly the same position, although its path is still there.
  EXPECT_EQ(agent.Position(), held);
  EXPECT_TRUE(agent.HasPath());
  EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);

  // Clearing the flag is enough to go on; no new SetDestination is needed.
  agent.SetIsStopped(false);
  ASSERT_GT(WalkToTheEnd(agent, 30.0f), 0.0f);
  EXPECT_LT(glm::distance(agent.Position(), agent.Destination()), 0.01f);
}

TEST_F(NavAgentTest, ResetPathDropsThePathAndTheAgentComesToRest) {
  NavAgent agent(Mesh(), START);
  ASSERT_TRUE(agent.SetDestination(FAR_END));
  for (int i = 0; i < 60; ++i) agent.Update(DT);
  // The path state is cleared at once, but the agent may take some frames to slow down, so its
  // velocity is checked only after a further second.
  agent.ResetPath();
  EXPECT_FALSE(agent.HasPath());
  EXPECT_EQ(agent.RemainingDistance(), NavAgent::INFINITE_DISTANCE);
  EXPECT_EQ(agent.PathStatus(), NavPathStatus::Invalid);
  for (int i = 0; i < 60; ++i) agent.Update(DT);
  EXPECT_EQ(agent.Velocity(), kVectorZero);
  // Compared once the agent is at rest, as the destination follows the position when there is no
  // path.
  EXPECT_EQ(agent.Destination(), agent.Position());
}

TEST_F(NavAgentTest, ZeroOrNegativeTimeStepFreezesTheAgent) {
  NavAgent agent(Mesh(), START);
  ASSERT_TRUE(agent.SetDestination(FAR_END));
  for (int i = 0; i < 20; ++i) agent.Update(DT);
  const Vector3 position = agent.Position();
  const Vector3 velocity = agent.Velocity();
  const float yaw = agent.Yaw();
  const float remaining = agent.RemainingDistance();
  // NaN makes every ordered comparison false, so a plain test for dt <= 0 would let it through
  // into the position.
  for (float dt : {0.0f, -DT, std::nanf("")}) {
    agent.Update(dt);
    EXPECT_EQ(agent.Position(), position);
    EXPECT_EQ(agent.Velocity(), velocity);
    EXPECT_EQ(agent.Yaw(), yaw);
    EXPECT_EQ(agent.RemainingDistance(), remaining);
  }
}

TEST_F(NavAgentTest, SettingVelocityToZeroHaltsAtOnce) {
  NavAgent agent(Mesh(), START);
  ASSERT_TRUE(agent.SetDestination(FAR_END));
  for (int i = 0; i < 60; ++i) agent.Update(DT);
  // The agent must be near full speed first, or dropping to zero would show little.
  ASSERT_GT(HorizontalSpeed(agent.Velocity()), 3.0f);
  agent.SetVelocity(kVectorZero);
  EXPECT_EQ(agent.Velocity(), kVectorZero);
  const Vector3 at = agent.Position();
  agent.Update(DT);
  // It starts again from rest, still on its path.
  EXPECT_LE(HorizontalSpeed(agent.Velocity()), agent.Settings().Acceleration * DT + 1e-4f);
  // From rest, one frame can add at most acceleration * DT to the speed, and so acceleration * DT
  // * DT to the position: about 0.002 for an acceleration of 8.
  EXPECT_LE(glm::distance(agent.Position(), at), agent.Settings().Acceleration * DT * DT + 1e-4f);
  EXPECT_TRUE(agent.HasPath());
}

TEST_F(NavAgentTest, YawTurnsTheShortWayTowardsTheMovementAtTheAngularSpeed) {
  NavAgent agent(Mesh(), ROOM_A_CENTER);
  ASSERT_EQ(agent.Yaw(), 0.0f);  // facing +Z
  ASSERT_TRUE(agent.SetDestination({1, 0, 4}));  // due -X: yaw 270
  // At 120 degrees per second one frame turns by 2 degrees, so the yaw goes from 0 down to 358.
  agent.Update(DT);
  // 0 -> 270 is a 90 degree turn to the left, through 358.
  EXPECT_NEAR(agent.Yaw(), 360.0f - 120.0f * DT, 1e-3f);
  // Starts at 1 because one frame has already run: 15 frames in all, 30 degrees, a yaw of 330.
  for (int i = 1; i < 15; ++i) agent.Update(DT);
  EXPECT_NEAR(agent.Yaw(), 360.0f - 120.0f * 15 * DT, 1e-2f);
  // The 75 frames so far would allow 150 degrees, more than the 90 needed, so the yaw must have
  // settled on 270 without turning past it.
  for (int i = 0; i < 60; ++i) agent.Update(DT);
  EXPECT_NEAR(agent.Yaw(), 270.0f, 0.5f);

  // Yaw is kept from 0 up to 360: -30 becomes 330, and 725 loses two full turns and becomes 5.
  agent.SetYaw(-30.0f);
  EXPECT_NEAR(agent.Yaw(), 330.0f, 1e-4f);
  agent.SetYaw(725.0f);
  EXPECT_NEAR(agent.Yaw(), 5.0f, 1e-3f);
}

TEST_F(NavAgentTest, ObjectPositionIsRaisedByTheBaseOffset) {
  NavAgentSettings settings;
  settings.BaseOffset = 1.0f;
  // The start is 1 above the floor, yet the agent's own position is on the mesh at 0. The offset
  // is added in ObjectPosition, in y alone.
  NavAgent agent(Mesh(), {5, 1, 4}, settings);
  EXPECT_NEAR(agent.Position().y, 0.0f, 1e-3f);
  EXPECT_NEAR(agent.ObjectPosition().y, 1.0f, 1e-3f);
  EXPECT_EQ(agent.ObjectPosition().x, agent.Position().x);
}

}  // namespace
}  // namespace engine
