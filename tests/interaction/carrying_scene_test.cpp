// Carrying on the real player rig: taking, swapping, throwing and using items, the hand and throw
// keys, and the fragile DropItem.
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "interaction/drop_item.h"
#include "interaction/pick_item.h"
#include "interaction/right_hand.h"
#include "tests/fixtures/interaction/alarm_counter.h"
#include "tests/fixtures/interaction/gated_box.h"
#include "tests/fixtures/interaction/ground_contact_counter.h"
#include "tests/fixtures/interaction/hand_scene_world.h"

using hand_test::HAND;
using hand_test::HAND_BUTTON;
using hand_test::HandSceneWorld;
using hand_test::THROW_BUTTON;

namespace {

constexpr int ITEM_LAYER = 13;  // "Item" in assets/settings/layers.json

class CarryingTest : public ::testing::Test {
 protected:
  void Start(hand_test::SceneOptions options = {}) {
    world = std::make_unique<HandSceneWorld>(options);
    world->WaitForDayOne();
    hand = world->Find<RightHand>(HAND);
    ASSERT_NE(hand, nullptr);
  }
  PickItem* Item(const std::string& path) { return world->Find<PickItem>("Lanes/" + path); }
  // Faces the lane and presses the on-screen hand button, as a player would.
  void TakeAt(float lane) {
    world->PlacePlayer(lane, 0);
    ASSERT_TRUE(world->ActiveSelf(HAND_BUTTON)) << "nothing in reach at lane " << lane;
    world->Ask(R"({"cmd":"click","path":"Canvas/Controls/HandControl/HandButton"})");
    world->Step();
  }
  void PressThrow() { world->Ask(R"({"cmd":"click","path":"Canvas/Controls/ThrowControl/ThrowButton"})"); }
  static std::string ParentName(const PickItem* item) {
    const engine::Transform* parent = item->GetTransform().Parent();
    return parent ? parent->GetSceneObject().GetName() : "<top of the scene>";
  }
  static bool HasChild(const PickItem* item, const std::string& name) { return item->GetTransform().Find(name) != nullptr; }
  int Throws() { return world->Find<AlarmCounter>("ThrowReceiver")->Count; }

  std::unique_ptr<HandSceneWorld> world;
  RightHand* hand = nullptr;
};

}  // namespace

TEST_F(CarryingTest, PickingUpBWhileHoldingADropsABackToItsFloorLayerAndFormerParent) {
  Start();
  PickItem* a = Item("StashA/KeyA");
  PickItem* b = Item("StashB/KeyB");
  TakeAt(-3);
  ASSERT_EQ(hand->GetCurrentItem(), a);
  EXPECT_EQ(ParentName(a), "RightHand");
  EXPECT_EQ(a->GetSceneObject().GetLayer(), engine::Layers::HELD_ITEM);
  EXPECT_EQ(a->GetTransform().Find("Tag")->GetSceneObject().GetLayer(), engine::Layers::HELD_ITEM);
  EXPECT_TRUE(a->Rb()->IsKinematic());
  EXPECT_TRUE(world->ActiveSelf(THROW_BUTTON));

  TakeAt(-6);
  EXPECT_EQ(hand->GetCurrentItem(), b);
  EXPECT_TRUE(b->IsHandled);
  EXPECT_FALSE(a->IsHandled);
  EXPECT_EQ(ParentName(a), "StashA");
  EXPECT_EQ(a->GetSceneObject().GetLayer(), ITEM_LAYER);
  EXPECT_EQ(a->GetTransform().Find("Tag")->GetSceneObject().GetLayer(), ITEM_LAYER);
  EXPECT_FALSE(a->Rb()->IsKinematic());
  EXPECT_EQ(hand->oldParent.Get(), world->Object("Lanes/StashB"));
  EXPECT_EQ(Throws(), 1);

  PressThrow();
  world->Step();
  EXPECT_EQ(ParentName(b), "StashB");
  EXPECT_EQ(hand->GetCurrentItem(), nullptr);
  EXPECT_FALSE(world->ActiveSelf(THROW_BUTTON));
  EXPECT_EQ(Throws(), 2);
}

TEST_F(CarryingTest, AnItemThatDoesNotSaveItsParentIsThrownToTheTopOfTheScene) {
  Start();
  PickItem* c = Item("KeyC");
  TakeAt(-18);
  ASSERT_EQ(hand->GetCurrentItem(), c);
  PressThrow();
  world->Step();
  EXPECT_EQ(ParentName(c), "<top of the scene>");
  // It falls just in front of the player, back in the physical world.
  world->StepSeconds(1.5);
  EXPECT_LT(c->GetTransform().Position().y, 0.5f);
  EXPECT_NEAR(c->GetTransform().Position().z, 0.45f, 0.4f);
}

TEST_F(CarryingTest, TheMarkerDisappearsOnTheFirstPickUpForGood) {
  Start();
  PickItem* a = Item("StashA/KeyA");
  ASSERT_TRUE(HasChild(a, "Marker"));
  TakeAt(-3);
  EXPECT_FALSE(HasChild(a, "Marker"));
  EXPECT_FALSE(a->isFirstHandled);
  PressThrow();
  world->StepSeconds(1.0);
  // Picked up again from the floor in front of the player: still no marker.
  a->GetTransform().SetPosition({-3.0f, 1.6f, 1.0f});
  a->Rb()->SetVelocity(engine::Vector3(0.0f));
  TakeAt(-3);
  EXPECT_EQ(hand->GetCurrentItem(), a);
  PressThrow();
  world->Step();
  EXPECT_FALSE(HasChild(a, "Marker"));
}

TEST_F(CarryingTest, AThrownItemIsNoLongerHeldAndTheLockAsksForIt) {
  Start();
  PickItem* a = Item("StashA/KeyA");
  GatedBox* lock = world->Find<GatedBox>("Lanes/Lock");
  const int id = a->GetSceneObject().GetInstanceID();
  TakeAt(-3);
  EXPECT_TRUE(a->CanUseItem(id));
  PressThrow();
  world->Step();
  EXPECT_FALSE(a->CanUseItem(id));
  TakeAt(-9);
  EXPECT_EQ(lock->TipCount, 1);
  EXPECT_EQ(lock->UseCount, 0);
  EXPECT_EQ(world->TipText(), " I need Back");
}

TEST_F(CarryingTest, TheLockTakesOnlyItsOwnItemConsumesItAndCrashes) {
  Start();
  GatedBox* lock = world->Find<GatedBox>("Lanes/Lock");
  PickItem* b = Item("StashB/KeyB");
  // KeyB is the same kind of item, but not the one the lock names.
  TakeAt(-6);
  TakeAt(-9);
  EXPECT_EQ(lock->TipCount, 1);
  EXPECT_EQ(hand->GetCurrentItem(), b);

  TakeAt(-3);
  TakeAt(-9);
  EXPECT_EQ(lock->UseCount, 1);
  EXPECT_EQ(hand->GetCurrentItem(), nullptr);
  EXPECT_FALSE(world->ActiveSelf(THROW_BUTTON));
  EXPECT_EQ(world->Object("Lanes/StashA/KeyA"), nullptr);
  // Used: no longer offered to the hand, and its broken copy shows.
  EXPECT_FALSE(world->ActiveSelf(HAND_BUTTON));
  ASSERT_NE(world->Object("Lanes/Lock/Broken"), nullptr);
  double crashed = world->GameTime();
  double copyGone = world->StepUntil([&] { return world->Object("Lanes/Lock/Broken") == nullptr; }, 5.0);
  double lockGone = world->StepUntil([&] { return world->Object("Lanes/Lock") == nullptr; }, 5.0);
  EXPECT_NEAR(copyGone, 1.5, 2 * HandSceneWorld::FRAME);
  EXPECT_NEAR(world->GameTime() - crashed, 3.0, 2 * HandSceneWorld::FRAME);
  EXPECT_GE(lockGone, 0.0);
}

TEST_F(CarryingTest, HandAndThrowKeysDoNothingWhilePausedOrWhileTheirButtonsAreHidden) {
  Start({.keyboard = true});
  PickItem* a = Item("StashA/KeyA");
  // The hand button is first shown and then hidden by the wall: its key no longer acts.
  world->PlacePlayer(0, 0);
  ASSERT_TRUE(world->ActiveSelf(HAND_BUTTON));
  world->PlacePlayer(9, 0);
  ASSERT_FALSE(world->ActiveSelf(HAND_BUTTON));
  world->PressKey("E");
  EXPECT_EQ(world->Find<GatedBox>("Lanes/ProbeBehindWall")->TipCount, 0);
  // The throw button is hidden while the hand is empty.
  world->PressKey("G");
  EXPECT_EQ(Throws(), 0);

  // Paused by the settings window: the hand key does not take.
  world->PlacePlayer(-3, 0);
  world->Ask(R"({"cmd":"click","path":"Canvas/SettingsButton"})");
  world->Step();
  ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
  ASSERT_TRUE(world->ActiveSelf(HAND_BUTTON));
  world->PressKey("E");
  EXPECT_EQ(hand->GetCurrentItem(), nullptr);
  world->Ask(R"({"cmd":"click","path":"Canvas/SettingsWindow/Close"})");
  world->Step();
  world->PressKey("E");
  ASSERT_EQ(hand->GetCurrentItem(), a);

  // Paused again: the throw key does not throw.
  world->Ask(R"({"cmd":"click","path":"Canvas/SettingsButton"})");
  world->Step();
  world->PressKey("G");
  EXPECT_EQ(hand->GetCurrentItem(), a);
  world->Ask(R"({"cmd":"click","path":"Canvas/SettingsWindow/Close"})");
  world->Step();
  world->PressKey("G");
  EXPECT_EQ(hand->GetCurrentItem(), nullptr);
  EXPECT_EQ(Throws(), 1);
}

TEST_F(CarryingTest, ADropItemAlarmsOnEveryLandingSoTwoBouncesAlarmTwice) {
  Start();
  DropItem* vase = world->Find<DropItem>("Lanes/Vase");
  AlarmCounter* alarm = world->Find<AlarmCounter>("AlarmReceiver");
  GroundContactCounter* landings = world->Find<GroundContactCounter>("Lanes/Vase");
  world->PlacePlayer(-12, 2.4f, 180.0f);
  ASSERT_TRUE(world->ActiveSelf(HAND_BUTTON));
  world->Ask(R"({"cmd":"click","path":"Canvas/Controls/HandControl/HandButton"})");
  EXPECT_TRUE(vase->IsBlockedAction);
  EXPECT_EQ(world->TipText(), "I need to hide first.");
  world->Ask(R"({"cmd":"audio"})");
  world->Step();
  EXPECT_FALSE(world->ActiveSelf(HAND_BUTTON));
  // A second press while it falls does nothing more.
  vase->HandlerAction();

  ASSERT_GE(world->StepUntil([&] { return alarm->Count == 1; }, 3.0), 0.0);
  EXPECT_FALSE(world->ActiveSelf("Lanes/Vase/Model"));
  EXPECT_LT(vase->GetTransform().Position().z, 0.95f) << "pushed along -z off its pedestal";
  engine::Value audio = world->Ask(R"({"cmd":"audio"})");
  EXPECT_NE(hand_test::ToJson(audio).find("vase_break"), std::string::npos);

  // Once it lies still, it is lifted and dropped flat: one more landing, whatever it did before.
  world->StepSeconds(1.0);
  world->Ask(R"({"cmd":"teleport","path":"Lanes/Vase","position":[-12, 0.8, 0],"rotation":[0, 0, 0]})");
  world->StepSeconds(1.5);
  ASSERT_GE(landings->Count, 2);
  EXPECT_EQ(alarm->Count, landings->Count);
  int pieces = 0;
  for (const engine::Transform* child : world->Object("Lanes")->GetTransform().Children()) {
    if (child->GetSceneObject().GetName() == "Pieces") ++pieces;
  }
  EXPECT_EQ(pieces, landings->Count);
  // Removed TimeDropItem + 1 = 6 s after the first landing.
  EXPECT_GE(world->StepUntil([&] { return world->Object("Lanes/Vase") == nullptr; }, 4.0), 0.0);
}
