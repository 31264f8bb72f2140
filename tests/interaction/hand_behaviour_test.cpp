// The hand's classes on small fixtures built in code: the cases the game scene does not reach
// easily, and the guards for missing designer data.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/component_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/asset_paths.h"
#include "interaction/drop_item.h"
#include "interaction/item.h"
#include "interaction/pick_item.h"
#include "interaction/player_visible.h"
#include "interaction/right_hand.h"
#include "tests/fixtures/interaction/alarm_counter.h"
#include "tests/fixtures/interaction/gated_box.h"
#include "tests/fixtures/interaction/register_fixtures.h"
#include "tests/support/test_world.h"

namespace {

// A live engine with physics and silent audio. Objects are built inactive, given their fields,
// then activated, as the scene loader does.
class HandWorld : public testing_support::TestWorld {
 public:
  // The fixture types are registered together with the game's own, so tests can mix GatedBox and
  // AlarmCounter with real components.
  HandWorld() {
    hand_test::RegisterGameAndFixtureComponents(engine::ComponentRegistry::Instance());
    Engine().AddSystem(std::make_unique<engine::PhysicsSystem>());
    // The engine owns the system through the unique_ptr; the returned plain pointer is kept only
    // to read the event log.
    audio = Engine().AddSystem(std::make_unique<engine::AudioSystem>(Engine(), engine::AudioOutput::Silent,
                                                                      engine::AssetPaths::Root()));
  }
  // The caller must activate the result once its components and fields are in place. Objects that
  // need no such preparation are made with Engine().CreateObject directly.
  engine::SceneObject* Dormant(const std::string& name, engine::SceneObject* parent = nullptr) {
    engine::SceneObject* object = Engine().CreateObject(name, parent);
    object->SetActive(false);
    return object;
  }
  // A live item lying at `position` with a body and a box.
  PickItem* MakeItem(const std::string& name, const engine::Vector3& position = {0.0f, 0.0f, 0.0f}) {
    engine::SceneObject* object = Dormant(name);
    object->GetTransform().SetPosition(position);
    // Without gravity the item stays where it was put, however many frames a test runs.
    object->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    object->AddComponent<engine::BoxCollider>();
    PickItem* item = object->AddComponent<PickItem>();
    object->SetActive(true);
    return item;
  }
  RightHand* MakeHand() {
    engine::SceneObject* object = Dormant("RightHand");
    RightHand* hand = object->AddComponent<RightHand>();
    // The mask holds one bit per layer, so the layer number is shifted into place. getIdLayer goes
    // the other way, from the mask to the number of its highest bit.
    hand->maskVisibleForItem.value = 1 << engine::Layers::HELD_ITEM;
    object->SetActive(true);
    // One frame runs here, so tests receive a hand that has already been through an update.
    Step();
    return hand;
  }
  // The kinds of the audio log's entries since the last call ("play", "oneshot", ...).
  std::vector<std::string> AudioKinds() {
    std::vector<std::string> kinds;
    // Draining empties the log. A call whose result is dropped therefore discards whatever was
    // logged before the part under test.
    engine::Value events = audio->DrainEventsAsValue();
    for (const engine::Value& e : events.AsArray()) kinds.push_back(e.Find("kind")->AsString());
    return kinds;
  }

  engine::AudioSystem* audio = nullptr;
};

std::shared_ptr<engine::AudioClip> Beep() { return engine::AudioClip::Create("beep", 1, 8000, std::vector<int16_t>(800, 1000)); }

}  // namespace

TEST(RightHand, GetIdLayerIsTheHighestSetBitOrMinusOne) {
  struct Case {
    int value;
    int layer;
  };
  // The value 8 | 2 has bits 3 and 1 set and must give 3. The negative -8 has its sign bit set,
  // yet must give -1 like zero. The last case uses the highest bit a positive int can hold.
  for (const Case& c : {Case{0, -1}, Case{-8, -1}, Case{1, 0}, Case{8, 3}, Case{8 | 2, 3}, Case{1 << 30, 30}}) {
    EXPECT_EQ(RightHand::getIdLayer(c.value), c.layer) << c.value;
    // Both classes have their own getIdLayer, so one table checks that the two agree.
    EXPECT_EQ(PlayerVisible::getIdLayer(c.value), c.layer) << c.value;
  }
}

TEST(RightHand, ALockedHandNeitherTakesNorThrowsAndAnEmptyHandThrowsNothing) {
  HandWorld world;
  RightHand* hand = world.MakeHand();
  engine::SceneObject* receiver = world.Engine().CreateObject("Receiver");
  auto* throws = receiver->AddComponent<AlarmCounter>();
  hand->ThrowingEvent.AddListener([throws] { throws->Alarm(); });
  PickItem* item = world.MakeItem("Key");

  // Here the hand is unlocked but empty, so the missing item alone must keep the event from being
  // raised.
  hand->ThrowItem();
  EXPECT_EQ(throws->Count, 0);

  // LockToggle flips the state, so the order of calls matters: locked after this one, free after
  // the second, locked again after the third.
  hand->LockToggle();
  hand->PickUpItem(item);
  EXPECT_EQ(hand->GetCurrentItem(), nullptr);
  EXPECT_FALSE(item->IsHandled);
  // A refused pick-up must leave the item untouched, so its first handling is still to come.
  EXPECT_TRUE(item->isFirstHandled);

  hand->LockToggle();
  hand->PickUpItem(item);
  ASSERT_EQ(hand->GetCurrentItem(), item);
  EXPECT_EQ(item->GetPickItemInToHand(), item);
  hand->LockToggle();
  hand->ThrowItem();
  EXPECT_EQ(hand->GetCurrentItem(), item);
  EXPECT_EQ(throws->Count, 0);
  // The item stays a child of the hand, so the refused throw has not detached it either.
  EXPECT_EQ(item->GetTransform().Parent(), &hand->GetTransform());
}

TEST(RightHand, AUsedUpItemLeavesTheHandAndTheWorldWithoutAThrow) {
  HandWorld world;
  RightHand* hand = world.MakeHand();
  PickItem* item = world.MakeItem("Canister");
  // The Ref becomes empty when the object is destroyed, where a plain pointer would dangle. That
  // makes the last check of this test possible.
  engine::Ref<engine::SceneObject> object = &item->GetSceneObject();
  hand->PickUpItem(item);
  item->FinishUsingItemInHand();
  EXPECT_EQ(hand->GetCurrentItem(), nullptr);
  EXPECT_FALSE(hand->_itemInToHand);
  // The object is switched off at once but still exists here, so it may be read; the next frame
  // destroys it.
  EXPECT_FALSE(object->ActiveSelf());
  world.Step();
  EXPECT_FALSE(object);
}

TEST(PlayerVisible, TheHandButtonGivesOnlyCarriedPickItemsToTheHandAndCallsEveryoneElse) {
  HandWorld world;
  RightHand* hand = world.MakeHand();
  engine::SceneObject* camera = world.Dormant("Camera");
  auto* ray = camera->AddComponent<PlayerVisible>();
  // The ray is given the hand's object, not the component, and has to find the RightHand on it by
  // itself. The field is set before the camera is activated.
  ray->RightHand = &hand->GetSceneObject();
  camera->SetActive(true);
  ASSERT_EQ(ray->_rightHand.Get(), hand);

  // A PickItem that is not carried now (like the pills while the injector is held) is acted on.
  PickItem* pills = world.MakeItem("Pills");
  pills->_isPickedItem = false;
  // The target is set by hand instead of by a ray hit. No frame runs between this and
  // RunActivePlayer, so the ray cannot replace it.
  ray->_action = pills;
  ray->RunActivePlayer();
  EXPECT_EQ(hand->GetCurrentItem(), nullptr);
  EXPECT_FALSE(pills->isFirstHandled) << "its HandlerAction ran";

  // A carried object that is no PickItem is left alone.
  engine::SceneObject* note = world.Dormant("Note");
  auto* item = note->AddComponent<Item>();
  // HandlerAction would clear this flag, so finding it still set afterwards proves that the action
  // did not run.
  item->isFirstHandled = true;
  note->SetActive(true);
  ray->_action = item;
  ray->RunActivePlayer();
  EXPECT_EQ(hand->GetCurrentItem(), nullptr);
  EXPECT_TRUE(item->isFirstHandled);

  // This item keeps its default _isPickedItem, unlike the pills, and so goes to the hand.
  PickItem* key = world.MakeItem("Key");
  ray->_action = key;
  ray->RunActivePlayer();
  EXPECT_EQ(hand->GetCurrentItem(), key);
}

TEST(PickItem, WithoutAMarkerTemplateNoMarkerIsSpawnedAndTakingItStillWorks) {
  HandWorld world;
  RightHand* hand = world.MakeHand();
  PickItem* item = world.MakeItem("Key");
  EXPECT_FALSE(item->_particleSystemGO);
  EXPECT_EQ(item->GetTransform().ChildCount(), 0);
  // The first pick-up is also the moment a marker would be removed, so it has to cope with an
  // empty marker reference.
  hand->PickUpItem(item);
  EXPECT_FALSE(item->isFirstHandled);
}

TEST(Item, TheMarkerIsSpawnedOnRequestAndRemovedOnlyOnTheFirstUse) {
  HandWorld world;
  engine::SceneObject* marker = world.Dormant("Marker");
  engine::SceneObject* note = world.Dormant("Note");
  auto* item = note->AddComponent<Item>();
  note->SetActive(true);
  // No template: nothing to spawn.
  item->GenerateParticle();
  EXPECT_FALSE(item->_particleSystemGO);

  item->_particleSystemPrefab = marker;
  item->GenerateParticle();
  ASSERT_TRUE(item->_particleSystemGO);
  // isFirstHandled is the designer's switch: off, the marker stays.
  item->HandlerAction();
  // Removal takes effect with a frame, so one runs before the check; otherwise a marker about to
  // vanish would still be found.
  world.Step();
  EXPECT_TRUE(item->_particleSystemGO);
  item->isFirstHandled = true;
  item->HandlerAction();
  world.Step();
  EXPECT_FALSE(item->_particleSystemGO);
  EXPECT_FALSE(item->isFirstHandled);
  EXPECT_TRUE(item->IsPicked());
}

TEST(InteractiveObjects, TheUseSoundIsTheOneShotClipWhenSetElseTheSourcesOwnClip) {
  HandWorld world;
  engine::SceneObject* object = world.Dormant("Box");
  auto* source = object->AddComponent<engine::AudioSource>();
  // Otherwise activation itself could add a "play" entry to the log.
  source->PlayOnAwake = false;
  source->Clip = Beep();
  auto* box = object->AddComponent<GatedBox>();
  object->SetActive(true);
  // Discards entries from the set-up, so the later comparison sees just the two PlaySound calls.
  world.AudioKinds();
  EXPECT_EQ(box->CrashEventAudio.Get(), source) << "the object's own source is taken";
  EXPECT_TRUE(box->_hasGeneralAudioSource);
  // No clip for use is set yet, so this call plays the source's own clip and logs "play". The
  // second call, with the clip set, logs "oneshot".
  box->PlaySound();
  box->_AudioClipForUse = Beep();
  box->PlaySound();
  world.Step();
  EXPECT_EQ(world.AudioKinds(), (std::vector<std::string>{"play", "oneshot"}));

  // Without any audio source the sound is skipped.
  engine::SceneObject* silent = world.Dormant("Silent");
  auto* quiet = silent->AddComponent<GatedBox>();
  silent->SetActive(true);
  quiet->PlaySound();
  // This box has no ObjectInteractive either, so the crash has to cope with both references being
  // empty.
  quiet->OnCrash();
  world.Step();
  EXPECT_TRUE(world.AudioKinds().empty());
}

TEST(InteractiveObjects, ACrashRemovesItsObjectAtOnceItsColliderAndLaterItself) {
  HandWorld world;
  engine::SceneObject* boards = world.Engine().CreateObject("Boards");
  engine::Ref<engine::SceneObject> boardsRef = boards;
  engine::SceneObject* object = world.Dormant("Chain");
  auto* collider = object->AddComponent<engine::BoxCollider>();
  auto* chain = object->AddComponent<GatedBox>();
  chain->ObjectInteractive = boards;
  object->SetActive(true);
  // The box finds its collider on activation, which is why the collider is added beforehand.
  ASSERT_EQ(chain->_collider.Get(), collider);
  engine::Ref<engine::SceneObject> self = object;
  chain->OnCrash();
  // The boards are switched off within the call and destroyed by the next frame. The chain loses
  // its collider in that frame but lives on for a while.
  EXPECT_FALSE(boards->ActiveSelf());
  world.Step();
  EXPECT_FALSE(boardsRef);
  EXPECT_EQ(object->GetComponent<engine::BoxCollider>(), nullptr);
  // The two waits bracket the delay: the chain still exists after one frame and 2.9 seconds, and
  // is gone 0.2 seconds later, so it lasts about three seconds.
  world.StepSeconds(2.9);
  EXPECT_TRUE(self);
  world.StepSeconds(0.2);
  EXPECT_FALSE(self);
}

TEST(InteractiveObjects, WithoutItsItemTheObjectNeverCountsAsUsableAndConsumesNothing) {
  HandWorld world;
  engine::SceneObject* object = world.Dormant("Box");
  auto* box = object->AddComponent<GatedBox>();
  object->SetActive(true);
  world.Step();
  EXPECT_FALSE(box->CanUse());
  EXPECT_EQ(box->_needIdItem, 0);
  // Neither an item nor a hand exists in this world, so ending a use must manage without both. The
  // action that follows ends in a tip, not a use.
  box->OnEndUse();
  box->HandlerAction();
  EXPECT_EQ(box->TipCount, 1);
  EXPECT_EQ(box->UseCount, 0);
}

TEST(DropItem, WithoutPiecesItFallsButNeitherBreaksNorAlarms) {
  HandWorld world;
  engine::SceneObject* floor = world.Engine().CreateObject("Floor");
  // The layer matches GroundMask below, so the vase does land on ground it recognises and only the
  // missing pieces keep it from breaking.
  floor->SetLayer(12);
  floor->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  // A unit box scaled to height 1 and centred at -0.5 has its top at y = 0. A unit-sized vase
  // dropped from 1.0 comes to rest near 0.5, hence the limit of 0.6 below.
  floor->GetTransform().SetLocalScale({20.0f, 1.0f, 20.0f});
  floor->AddComponent<engine::BoxCollider>();
  engine::SceneObject* vase = world.Dormant("Vase");
  vase->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
  vase->AddComponent<engine::Rigidbody>();
  vase->AddComponent<engine::BoxCollider>();
  // The model is itself active although its parent is not, so ActiveSelf at the end shows whether
  // the drop has hidden it.
  engine::SceneObject* model = world.Engine().CreateObject("Model", vase);
  auto* drop = vase->AddComponent<DropItem>();
  drop->GroundMask.value = 1 << 12;
  drop->HideChild = model;
  auto* alarms = world.Engine().CreateObject("Velka")->AddComponent<AlarmCounter>();
  drop->AlarmVelka.AddListener([alarms] { alarms->Alarm(); });
  vase->SetActive(true);
  drop->HandlerAction();
  // Falling half a unit takes about a third of a second at ordinary gravity, so there is ample
  // time to land and, wrongly, to break.
  world.StepSeconds(1.5);
  EXPECT_TRUE(drop->IsBlockedAction);
  EXPECT_LT(vase->GetTransform().Position().y, 0.6f) << "it fell";
  EXPECT_EQ(alarms->Count, 0);
  EXPECT_TRUE(model->ActiveSelf());
  EXPECT_FALSE(drop->IsPicked());
}
