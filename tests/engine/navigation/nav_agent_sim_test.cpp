/*
 * Runs several agents through one NavAgentSim on a small baked house, covering creation, stepping,
 * removal and a change of mesh. The sim is given a pointer to the mesh, so each build result is
 * declared before the use it serves and stays alive in the test. Agents are reached through the
 * pointers that CreateAgent returns, and a destroyed one is not touched again.
 */
#include "engine/navigation/nav_agent_sim.h"

#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "tests/engine/navigation/nav_test_scenes.h"

namespace engine {
namespace {

constexpr float DT = 1.0f / 60.0f;

TEST(NavAgentSim, UpdatesEveryAgentAndForgetsDestroyedOnes) {
  NavMeshBuildResult built = NavMeshBuilder::Build(nav_test::ThreeRooms());
  ASSERT_TRUE(built.Ok()) << built.Error;
  NavAgentSim sim(&built.Mesh);
  NavAgent* a = sim.CreateAgent(nav_test::ROOM_A_CENTER);
  NavAgent* b = sim.CreateAgent(nav_test::ROOM_B_CENTER);
  // A position far from the mesh still gives an agent, and it is counted, but it stands off the
  // mesh.
  NavAgent* off = sim.CreateAgent({100, 0, 100});
  EXPECT_EQ(sim.AgentCount(), 3);
  EXPECT_FALSE(off->IsOnNavMesh());
  ASSERT_TRUE(a->SetDestination({5, 0, 7}));
  ASSERT_TRUE(b->SetDestination({15, 0, 1}));

  const Vector3 aPlaced = a->Position();
  sim.Update(0.0f);
  EXPECT_EQ(a->Position(), aPlaced);
  for (int i = 0; i < 60; ++i) sim.Update(DT);
  // The two agents walk in opposite z directions, which shows that each follows its own
  // destination.
  EXPECT_GT(a->Position().z, 4.5f);
  EXPECT_LT(b->Position().z, 3.5f);

  sim.DestroyAgent(a);
  sim.DestroyAgent(nullptr);
  // This agent lives on the stack and does not belong to the sim. Neither it nor null may change
  // the count, so 3 - 1 leaves 2.
  NavAgent stranger(&built.Mesh, nav_test::ROOM_A_CENTER);
  sim.DestroyAgent(&stranger);
  EXPECT_EQ(sim.AgentCount(), 2);
  const Vector3 bBefore = b->Position();
  sim.Update(DT);
  EXPECT_NE(b->Position(), bBefore);
}

TEST(NavAgentSim, ChangingTheMeshPlacesEveryAgentAgain) {
  NavMeshBuildResult built = NavMeshBuilder::Build(nav_test::ThreeRooms());
  ASSERT_TRUE(built.Ok()) << built.Error;
  NavAgentSim sim(&built.Mesh);
  NavAgent* agent = sim.CreateAgent(nav_test::ROOM_A_CENTER);
  ASSERT_TRUE(agent->SetDestination(nav_test::ROOM_B_CENTER));

  // Taking the mesh away keeps the agent but drops its path, and the next update has to cope with
  // having no mesh.
  sim.SetNavMesh(nullptr);
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->HasPath());
  sim.Update(DT);

  // A fresh bake of the same house: the agent is found at its old spot.
  NavMeshBuildResult again = NavMeshBuilder::Build(nav_test::ThreeRooms());
  sim.SetNavMesh(&again.Mesh);
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_LT(glm::distance(agent->Position(), nav_test::ROOM_A_CENTER), 0.01f);
  // The earlier path went with the old mesh, so the agent needs a new destination.
  EXPECT_TRUE(agent->SetDestination(nav_test::ROOM_B_CENTER));
  NavAgent* late = sim.CreateAgent(nav_test::ROOM_B_CENTER);
  EXPECT_TRUE(late->IsOnNavMesh());
}

}  // namespace
}  // namespace engine
