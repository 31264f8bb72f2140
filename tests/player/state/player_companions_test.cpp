// The small behaviours of the player object: the head bob, the push of a falling death object, the
// foot marker, and the block toggle as the player rig binds it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "interaction/right_hand.h"
#include "player/fps_controller_player.h"
#include "player/player_brain.h"
#include "player/player_damage.h"
#include "player/player_died.h"
#include "player/player_footer.h"
#include "player/player_state.h"
#include "tests/fixtures/interaction/footer_sensor.h"
#include "tests/fixtures/interaction/hand_scene_world.h"
#include "tests/fixtures/interaction/register_fixtures.h"
#include "tests/support/test_world.h"

namespace {

// A live engine with physics; objects are built inactive, given their fields, then activated.
class CompanionWorld : public testing_support::TestWorld {
 public:
  // The registry is reached through Instance() and is not part of the world, so this registration
  // is repeated for each CompanionWorld a test builds.
  CompanionWorld() {
    hand_test::RegisterGameAndFixtureComponents(engine::ComponentRegistry::Instance());
    Engine().AddSystem(std::make_unique<engine::PhysicsSystem>());
  }
  // The object is switched off before it is returned, so components and children added to it
  // afterwards stay asleep until the test calls SetActive(true). That leaves time to fill in
  // fields such as _transformHead before the component first runs.
  engine::SceneObject* Dormant(const std::string& name, engine::SceneObject* parent = nullptr) {
    engine::SceneObject* object = Engine().CreateObject(name, parent);
    object->SetActive(false);
    return object;
  }
};

}  // namespace

TEST(PlayerDamage, WithoutWalkingItOnlyEasesTheCameraBackToTheHeadOnEverySecondFrame) {
  CompanionWorld world;
  engine::SceneObject* player = world.Dormant("Player");
  engine::SceneObject* head = world.Engine().CreateObject("Head", player);
  engine::SceneObject* camera = world.Engine().CreateObject("Camera", player);
  head->GetTransform().SetLocalPosition({0.0f, 1.6f, 0.0f});
  camera->GetTransform().SetLocalPosition({0.0f, 2.6f, 0.0f});
  auto* bob = player->AddComponent<PlayerDamage>();
  bob->_transformHead = head;
  bob->_transformCamera = camera;
  player->SetActive(true);

  // Updates run on frames 1, 3, 5, ...; each moves a tenth of the way that is left.
  const float expected[] = {2.5f, 2.5f, 2.41f, 2.41f, 2.329f};
  // The camera starts 1.0 above the head. A tenth of that gives 2.6 - 0.1 = 2.5, a tenth of the
  // remaining 0.9 gives 2.41, and a tenth of the remaining 0.81 gives 2.329. Checking after each
  // single step also shows that the frames in between leave the camera alone.
  for (float y : expected) {
    world.Step();
    EXPECT_NEAR(camera->GetTransform().Position().y, y, 1e-4f);
  }
  EXPECT_FLOAT_EQ(bob->_walkTime, 0.0f);
  // Within a squared distance of 0.001 it lands on the head point.
  camera->GetTransform().SetLocalPosition({0.0f, 1.63f, 0.0f});
  // The gap is 0.03, squared 0.0009, just under the limit. Five frames have run, so the sixth is a
  // skipped one and the seventh does the work, hence two steps. Ordinary easing would stop at
  // 1.627 and fail the exact comparison.
  world.Step(2);
  EXPECT_FLOAT_EQ(camera->GetTransform().Position().y, 1.6f);
}

TEST(PlayerDamage, WhileWalkingTheCameraHeadsForTheSwayingBobPoint) {
  CompanionWorld world;
  engine::SceneObject* player = world.Dormant("Player");
  engine::SceneObject* head = world.Engine().CreateObject("Head", player);
  engine::SceneObject* camera = world.Engine().CreateObject("Camera", player);
  head->GetTransform().SetLocalPosition({0.0f, 1.6f, 0.0f});
  auto* bob = player->AddComponent<PlayerDamage>();
  bob->_transformHead = head;
  bob->_transformCamera = camera;
  // Set before activation, so that the very first update already takes the walking branch.
  bob->_isWalking = true;
  player->SetActive(true);
  world.Step();
  // The time is read back from the component instead of being computed here, so the checks below
  // hold whatever amount one update adds.
  const float t = bob->_walkTime;
  EXPECT_GT(t, 0.0f);
  const engine::Vector3 target = bob->_targetCameraPosition;
  // Sideways the point follows a cosine at rate 5, vertically a sine at rate 10, so it bobs twice
  // for each sway. Both stay within 0.1 of the head: a time of 0 would give x = 0.1 and y = 1.6.
  EXPECT_NEAR(target.x, std::cos(5.0f * t) * 0.1f, 1e-5f);
  EXPECT_NEAR(target.y, 1.6f + std::sin(10.0f * t) * 0.1f, 1e-5f);
  EXPECT_NEAR(target.z, 0.0f, 1e-6f);
  world.Step();
  EXPECT_FLOAT_EQ(bob->_walkTime, t) << "the skipped frame adds no time";
}

TEST(PlayerDied, BeforeItsFirstFrameItPushesItsBodyByThreeSidewaysAndThrustForwards) {
  CompanionWorld world;
  engine::SceneObject* dummy = world.Dormant("Double");
  auto* body = dummy->AddComponent<engine::Rigidbody>();
  // A mass other than 1 tells an impulse from a plain change of velocity, which would leave 3 and
  // 8 instead of 1.5 and 4.
  body->SetMass(2.0f);
  body->SetUseGravity(false);
  dummy->AddComponent<engine::SphereCollider>();
  auto* died = dummy->AddComponent<PlayerDied>();
  died->thrust = 8.0f;
  dummy->SetActive(true);
  world.Step(3);
  const engine::Vector3 v = body->GetVelocity();
  // The impulse is divided by the mass: 3 / 2 = 1.5 sideways and 8 / 2 = 4 forwards.
  EXPECT_NEAR(v.x, 1.5f, 1e-3f);
  EXPECT_NEAR(v.y, 0.0f, 1e-3f);
  EXPECT_NEAR(v.z, 4.0f, 1e-3f);
}

TEST(PlayerFooter, FindsThePlayersStateAndControllerOnItselfOrTheNearestParent) {
  CompanionWorld world;
  engine::SceneObject* player = world.Dormant("Player");
  auto* state = player->AddComponent<PlayerState>();
  auto* fps = player->AddComponent<FPSControllerPlayer>();
  // Legs carries neither component, so the search from Foot has to climb past it to reach Player.
  engine::SceneObject* legs = world.Engine().CreateObject("Legs", player);
  engine::SceneObject* foot = world.Engine().CreateObject("Foot", legs);
  auto* footer = foot->AddComponent<PlayerFooter>();
  engine::SceneObject* stray = world.Engine().CreateObject("Stray");
  auto* strayFooter = stray->AddComponent<PlayerFooter>();
  // The player is never activated and no frame is run, so the getters must find their targets
  // without any earlier start-up step.
  EXPECT_EQ(footer->GetPlayerState(), state);
  EXPECT_EQ(footer->GetFPSControllerPlayer(), fps);
  EXPECT_EQ(strayFooter->GetPlayerState(), nullptr);
  EXPECT_EQ(strayFooter->GetFPSControllerPlayer(), nullptr);
}

TEST(PlayerBrain, TheRigsBlockToggleBlocksControllerAndHandAndHidesThePlayerThenUndoes) {
  hand_test::HandSceneWorld world;
  world.WaitForDayOne();
  // The wake-up blocks the controller too, so the toggle is tried only after day one has begun.
  auto* fps = world.Find<FPSControllerPlayer>(hand_test::PLAYER);
  auto* state = world.Find<PlayerState>(hand_test::PLAYER);
  auto* hand = world.Find<RightHand>(hand_test::HAND);
  auto* brain = world.Find<PlayerBrain>(hand_test::PLAYER);
  brain->BlockToggle();
  EXPECT_TRUE(fps->IsBlockFpsController());
  EXPECT_TRUE(hand->getLockedState());
  EXPECT_FALSE(state->IsVisiblePlayer);
  // The locked hand takes nothing.
  world.PlacePlayer(-3, 0);
  // From this same spot the same click picks up KeyA in the revival test of
  // player_days_scene_test.cpp, so the empty hand here is due to the lock.
  world.Ask(R"({"cmd":"click","path":"Canvas/Controls/HandControl/HandButton"})");
  EXPECT_EQ(hand->GetCurrentItem(), nullptr);
  brain->BlockToggle();
  EXPECT_FALSE(fps->IsBlockFpsController());
  EXPECT_FALSE(hand->getLockedState());
  EXPECT_TRUE(state->IsVisiblePlayer);
}

TEST(PlayerFooter, TriggerVolumesRecogniseTheRigsFootAndReachThePlayerThroughIt) {
  hand_test::HandSceneWorld world;
  world.WaitForDayOne();
  auto* sensor = world.Find<FooterSensor>("FootSensor");
  ASSERT_NE(sensor, nullptr);
  EXPECT_EQ(sensor->Count, 0);
  world.PlacePlayer(20, 0);
  world.Step(3);
  // The count is exactly 1 after three frames: the arrival is counted, not the frames spent
  // inside.
  EXPECT_EQ(sensor->Count, 1);
  EXPECT_EQ(sensor->Player.Get(), world.Find<PlayerState>(hand_test::PLAYER));
}
