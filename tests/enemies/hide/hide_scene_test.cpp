// Hiding places in the enemy's test scene: the wardrobe with two doors and the plain hiding place
// under the bed, used through their hand-button action as the player would, with the player's
// real block toggle bound.
#include "engine/math/math.h"
#include "tests/enemies/velka_scene.h"
#include "ui/message_helper.h"

using engine::Vector3;
using velka_test::BED;
using velka_test::PLAYER;
using velka_test::VELKA;
using velka_test::VelkaScene;
using velka_test::WARDROBE;

namespace {

// The paths name the camera by its parent: under the player while he is outside, under the
// wardrobe while he is in it. Looking it up by path therefore also tests where it hangs.
constexpr const char* HIDE_CAMERA = "Player/HideCamera";
constexpr const char* WARDROBE_CAMERA = "Wardrobe/HideCamera";
constexpr const char* CANT_HIDE_TEXT = "She sees me! I can't hide now.";

// The player in front of the wardrobe, at (-6, 7); she faces him from `distance` metres across the floor.
void FaceOff(VelkaScene& scene, float distance) {
  // With a distance of 2.5 she stands at z = 9.5, and her yaw of 180 turns her toward -z, straight
  // at him. Held, she keeps that distance instead of walking up to him.
  scene.PlacePlayer(-6.0f, 7.0f);
  scene.PlaceVelka(-6.0f, 7.0f + distance, 180.0f, /*hold=*/true);
  // Her sight has to run on the new positions first, because the wardrobe's answer depends on the
  // state it leaves behind.
  scene.Step(3);
}

bool TipShown(VelkaScene& scene) { return scene.Active("Canvas/TipPanel"); }
std::string TipText(VelkaScene& scene) { return scene.Get("Canvas/TipPanel/Text", "Text", "text").AsString(); }
engine::Quaternion LocalRotation(VelkaScene& scene, const std::string& path) {
  return scene.Object(path).GetTransform().LocalRotation();
}

TEST(HideInWardrobe, IsRefusedWithATipWhileSheStandsCloseWithAClearLine) {
  struct Case {
    const char* name;
    float distance;
    bool hides;
  };
  // The two distances lie on either side of her 3 m close range on normal difficulty, so only
  // closeness differs between the cases.
  for (Case c : {Case{"2.5 m: she sees him up close", 2.5f, false}, Case{"3.5 m: beyond her close range", 3.5f, true}}) {
    SCOPED_TRACE(c.name);
    VelkaScene scene;
    scene.StartDayOne();
    FaceOff(scene, c.distance);
    // Being seen must hold in both cases; otherwise the 3.5 m case would pass merely because she
    // had not noticed him.
    ASSERT_TRUE(scene.VelkaBool("_stateEnemyAttack")) << "she sees him in both cases";
    const engine::Quaternion left = LocalRotation(scene, "Wardrobe/DoorLeft");

    scene.Call(WARDROBE, "HiderInCabinet", "HandlerAction");
    EXPECT_EQ(scene.GetBool(WARDROBE, "HiderInCabinet", "_playerInner"), c.hides);
    EXPECT_EQ(scene.PlayerBool("IsVisiblePlayer"), !c.hides);
    EXPECT_EQ(scene.GetBool(PLAYER, "FPSControllerPlayer", "_isBlockPlayer"), c.hides);
    // A refusal must leave the door exactly as it stood, while a successful entry has to move it.
    EXPECT_EQ(engine::math::Equal(LocalRotation(scene, "Wardrobe/DoorLeft"), left), !c.hides);
    EXPECT_EQ(TipShown(scene), !c.hides);
    if (c.hides) {
      EXPECT_TRUE(scene.Active(WARDROBE_CAMERA));
      EXPECT_FALSE(scene.Active("Canvas/Controls"));
    } else {
      EXPECT_FALSE(scene.Active(HIDE_CAMERA));
      EXPECT_EQ(TipText(scene), CANT_HIDE_TEXT);
      // The message id is checked as well as the shown text, so the right wording under another id
      // would still fail.
      EXPECT_EQ(MessageHelper::instance->cashIdString, "player_cant_hide");
    }
  }
}

// One action toggles both ways: the first call takes him in, the second lets him out. The starting
// pose of camera and doors is read before the first call, since going in changes it.
TEST(HidingPlaces, GoingInAndComingOutPutsCameraDoorsAndControlsBackWhereTheyWere) {
  struct Case {
    const char* place;
    const char* component;
    const char* insideCamera;
    Vector3 inner;
  };
  for (Case c : {Case{WARDROBE, "HiderInCabinet", WARDROBE_CAMERA, {0.0f, 1.55f, 0.0f}},
                 Case{BED, "Hide", "HidingPlace/HideCamera", {0.0f, 0.22f, 0.3f}}}) {
    SCOPED_TRACE(c.place);
    VelkaScene scene;
    scene.StartDayOne();
    const Vector3 cameraLocal = scene.Object(HIDE_CAMERA).GetTransform().LocalPosition();
    const engine::Quaternion left = LocalRotation(scene, "Wardrobe/DoorLeft");
    const engine::Quaternion right = LocalRotation(scene, "Wardrobe/DoorRight");

    scene.Call(c.place, c.component, "HandlerAction");
    // Fatal, because the next check looks the camera up by this same path.
    ASSERT_TRUE(scene.Active(c.insideCamera));
    EXPECT_LT(engine::math::Distance(scene.Object(c.insideCamera).GetTransform().LocalPosition(), c.inner), 1e-5f);
    EXPECT_FALSE(scene.PlayerBool("IsVisiblePlayer"));
    // The place is a C string, so it is wrapped to compare text rather than pointers. The bed
    // skips this block because it has no doors to shut.
    if (std::string(c.place) == WARDROBE) {
      // Shut behind him: each door turned back by its 35 degrees.
      EXPECT_NEAR(engine::math::Angle(LocalRotation(scene, "Wardrobe/DoorLeft"), left), 35.0f, 0.01f);
      EXPECT_NEAR(engine::math::Angle(LocalRotation(scene, "Wardrobe/DoorRight"), right), 35.0f, 0.01f);
      // The angle above gives only the size of the turn. A yaw of 0 shows that the door went shut
      // and did not open another 35 degrees.
      EXPECT_NEAR(engine::math::EulerAngles(LocalRotation(scene, "Wardrobe/DoorLeft")).y, 0.0f, 0.01f);
    }

    scene.StepSeconds(1.0);
    scene.Call(c.place, c.component, "HandlerAction");
    EXPECT_FALSE(scene.Active(HIDE_CAMERA));
    EXPECT_LT(engine::math::Distance(scene.Object(HIDE_CAMERA).GetTransform().LocalPosition(), cameraLocal), 1e-5f);
    // Compares addresses, so the camera must hang under this very player transform and not merely
    // at an equal position.
    EXPECT_TRUE(scene.Object(HIDE_CAMERA).GetTransform().Parent() == &scene.Object(PLAYER).GetTransform());
    // For the bed this means that the wardrobe's doors were never touched.
    EXPECT_TRUE(engine::math::Equal(LocalRotation(scene, "Wardrobe/DoorLeft"), left));
    EXPECT_TRUE(engine::math::Equal(LocalRotation(scene, "Wardrobe/DoorRight"), right));
    EXPECT_TRUE(scene.PlayerBool("IsVisiblePlayer"));
    EXPECT_FALSE(scene.GetBool(PLAYER, "FPSControllerPlayer", "_isBlockPlayer"));
    EXPECT_TRUE(scene.Active("Canvas/Controls"));
  }
}

TEST(HidingPlaces, WhileHiddenSheDoesNotSeeThePlayerEvenUpClose) {
  VelkaScene scene;
  scene.StartDayOne();
  scene.PlacePlayer(-6.0f, 7.0f);
  scene.Step(3);
  scene.Call(WARDROBE, "HiderInCabinet", "HandlerAction");
  ASSERT_FALSE(scene.PlayerBool("IsVisiblePlayer"));

  // She comes and stands right in front of the wardrobe, facing it.
  scene.PlaceVelka(-6.0f, 8.5f, 180.0f, /*hold=*/true);
  // She is 1.5 m from where he stood, well inside the 3 m at which she sees at any angle, so only
  // his being hidden can keep her from noticing him.
  scene.StepSeconds(2.0);
  EXPECT_FALSE(scene.VelkaBool("_stateEnemyAttack"));
  EXPECT_FALSE(scene.VelkaBool("_isAttack"));
  // This must still be true for the next call to let him out, since leaving is refused under the
  // same flag as entering.
  EXPECT_TRUE(scene.PlayerBool("IsCanHide"));

  // Coming out in front of her: she sees him at once, and he cannot go back in.
  scene.Call(WARDROBE, "HiderInCabinet", "HandlerAction");
  // A single frame is enough for her to see him and to withdraw his permission to hide.
  scene.Step();
  EXPECT_TRUE(scene.VelkaBool("_stateEnemyAttack"));
  EXPECT_FALSE(scene.PlayerBool("IsCanHide"));
  scene.Call(WARDROBE, "HiderInCabinet", "HandlerAction");
  EXPECT_FALSE(scene.GetBool(WARDROBE, "HiderInCabinet", "_playerInner"));
}

TEST(HidingPlaces, ComingOutIsRefusedLikeGoingInWhileThePlayerMayNotHide) {
  VelkaScene scene;
  scene.StartDayOne();
  scene.Call(BED, "Hide", "HandlerAction");
  ASSERT_TRUE(scene.GetBool(BED, "Hide", "_playerInner"));
  // The flag is set by hand and no frame runs before the action, so her sight cannot rewrite it in
  // between.
  scene.Set(PLAYER, "PlayerState", "IsCanHide", "false");
  scene.Call(BED, "Hide", "HandlerAction");
  // A refused exit changes nothing: he stays inside and invisible with the inner camera on, and
  // only the tip appears.
  EXPECT_TRUE(scene.GetBool(BED, "Hide", "_playerInner"));
  EXPECT_TRUE(scene.Active("HidingPlace/HideCamera"));
  EXPECT_TRUE(TipShown(scene));
  EXPECT_FALSE(scene.PlayerBool("IsVisiblePlayer"));
}

}  // namespace
