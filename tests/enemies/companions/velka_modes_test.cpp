// What she is made of on creation: the skin and weapon of the active mode, and the difficulty's
// values and glasses.
#include <gtest/gtest.h>

#include "enemies/mode_skin_holder.h"
#include "tests/enemies/companions/velka_world.h"

using velka_world::Parts;
using velka_world::ShippedMaterial;
using velka_world::VelkaWorld;

namespace {

// TesselAndBanan stands for two flags set at once, which shows which of them wins.
enum class Mode { None, Tessel, RainBow, Banan, TesselAndBanan };

// A null skin means the row builds no body renderer, so there is no material to compare.
struct ModeCase {
  const char* name;
  Mode mode;
  Parts parts;
  const char* skin;  // the body's material afterwards
  bool batKept, bananaKept;
  bool tesselKept, rainbowKept, bananKept;  // the skin holders afterwards
};

// With a null name the asset still exists but its Skin is left as constructed, which is how a
// difficulty without a skin is set up.
std::shared_ptr<SOVelkaDifficulty> AssetWithSkin(const char* skin) {
  auto asset = std::make_shared<SOVelkaDifficulty>();
  if (skin) asset->Skin = ShippedMaterial(skin);
  return asset;
}

// Writes all three flags on every call, so nothing from an earlier row stays set.
void SetMode(Mode mode) {
  DataStatic::TesseleMode = mode == Mode::Tessel || mode == Mode::TesselAndBanan;
  DataStatic::RainBowMode = mode == Mode::RainBow;
  DataStatic::BananMode = mode == Mode::Banan || mode == Mode::TesselAndBanan;
}

TEST(VelkaModes, TheFirstModeFlagSetGivesHerItsSkinAndWeaponAndRemovesTheRest) {
  // The values follow the order of the fields in Parts: the three holders, the body renderer, the
  // glasses, the asset. The copies below share this asset pointer; noSkin replaces its own
  // pointer, so the other rows keep their skin.
  const Parts all{true, true, true, true, true, AssetWithSkin("velka_bat")};
  Parts none = all;
  none.tesselHolder = none.rainbowHolder = none.bananHolder = false;
  Parts noSkin = all;
  noSkin.asset = AssetWithSkin(nullptr);
  Parts noTesselHolder = all;
  noTesselHolder.tesselHolder = false;
  Parts bananOnlyNoModel = none;
  bananOnlyNoModel.zModel = false;
  const ModeCase cases[] = {
      {"no mode: the difficulty's skin, the bat", Mode::None, all, "velka_bat", true, false, false, false, false},
      {"no mode, no difficulty skin: her own", Mode::None, noSkin, "velka_skin", true, false, false, false, false},
      {"tessel", Mode::Tessel, all, "velka_head", true, false, true, false, false},
      {"rainbow", Mode::RainBow, all, "velka_bat", true, false, false, true, false},
      {"banan: the banana instead of the bat", Mode::Banan, all, "velka_banana", false, true, false, false, true},
      {"tessel and banan: tessel is tested first", Mode::TesselAndBanan, all, "velka_head", true, false, true, false, false},
      {"tessel without its holder: her own skin", Mode::Tessel, noTesselHolder, "velka_skin", true, false, false, false, false},
      {"banan without holder or body renderer", Mode::Banan, bananOnlyNoModel, nullptr, false, true, false, false, false},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the world, so it is destroyed after it and the flags are put back only when
    // her object is gone.
    velka_world::GlobalStateGuard guard;
    DataStatic::CurrentDifficulty = DataStatic::DifficultyNormal;
    // Has to come before Build, which activates her at its end and so runs the setup that depends
    // on the flags.
    SetMode(c.mode);
    VelkaWorld world;
    Velka& velka = world.Build(c.parts);
    // Fetched before the step, while the banana surely exists. In the rows that remove it the
    // pointer is never used again; where it is kept, only its address is compared.
    engine::AudioSource* bananaSound = world.Banana->GetComponent<engine::AudioSource>();
    world.Step();  // removals happen at the end of the frame

    // Also keeps world.Body from being dereferenced in the row without a body renderer, where it
    // is null.
    if (c.skin) {
      EXPECT_EQ(world.Body->material, ShippedMaterial(c.skin));
    }
    EXPECT_EQ(static_cast<bool>(velka._velkaBat), c.batKept);
    EXPECT_EQ(static_cast<bool>(velka._velkaBanana), c.bananaKept);
    EXPECT_EQ(mode_skin::FindHolder(*world.VelkaObject, mode_skin::TESSEL_SKINS) != nullptr, c.tesselKept);
    EXPECT_EQ(mode_skin::FindHolder(*world.VelkaObject, mode_skin::RAINBOW_SKIN) != nullptr, c.rainbowKept);
    EXPECT_EQ(mode_skin::FindHolder(*world.VelkaObject, mode_skin::BANANA_SKIN) != nullptr, c.bananKept);
    if (c.bananaKept) {
      EXPECT_EQ(velka._audioSourceAttackBat.Get(), bananaSound) << "the banana's own sound strikes";
    }
  }
}

// `applied` tells whether the asset's numbers replace hers, and `attribute` whether the asset
// carries a glasses template.
struct DifficultyCase {
  const char* name;
  int difficulty;
  bool applied;
  bool attribute;
  bool glassesSpawned, holderKept;
};

TEST(VelkaModes, ExceptOnNormalTheDifficultyAssetSetsHerValuesAndGlasses) {
  // The normal row has a template too, yet expects no glasses, so it shows that the whole asset is
  // passed over there. The ghost row has none and loses the holder.
  const DifficultyCase cases[] = {
      {"normal keeps the scene's values and glasses holder", DataStatic::DifficultyNormal, false, true, false, true},
      {"hard with glasses", DataStatic::DifficultyHard, true, true, true, true},
      {"ghost without glasses: the holder goes", DataStatic::DifficultyGhost, true, false, false, false},
      {"the menu never opened (0): the normal asset, applied", 0, true, false, false, false},
  };
  for (const DifficultyCase& c : cases) {
    SCOPED_TRACE(c.name);
    velka_world::GlobalStateGuard guard;
    DataStatic::CurrentDifficulty = c.difficulty;
    SetMode(Mode::None);
    VelkaWorld world;
    auto asset = std::make_shared<SOVelkaDifficulty>();
    // Each number differs from the one expected on normal, so every check below tells which source
    // won: a look radius of 14 can only come from the asset, 10 only from her own values.
    asset->DefaultLookRadius = 14.0f;
    asset->BigLookradius = 21.0f;
    asset->LookAngle = 150.0f;
    asset->VisibleConstantDistance = 4.5f;
    asset->VisibleConstantTime = 9.0f;
    asset->TimeAlarmPatrol = 10.0f;
    asset->_alarmConstantDistance = 2.0f;
    asset->_alarmConstantAngle = 160.0f;
    engine::SceneObject* glassesTemplate = world.Create("RoundGlasses");
    if (c.attribute) asset->Attribut = glassesTemplate;
    Parts parts;
    parts.asset = asset;
    Velka& velka = world.Build(parts);
    // A Ref can be tested after its object is destroyed, which a plain pointer cannot; the checks
    // below depend on that to see whether the holder outlived the step.
    engine::Ref<engine::SceneObject> holder = &world.Glasses->GetSceneObject();
    world.Step();

    EXPECT_FLOAT_EQ(velka.DefaultLookRadius, c.applied ? 14.0f : 10.0f);
    EXPECT_FLOAT_EQ(velka.BigLookradius, c.applied ? 21.0f : 15.0f);
    EXPECT_FLOAT_EQ(velka.LookAngle, c.applied ? 150.0f : 110.0f);
    EXPECT_FLOAT_EQ(velka.VisibleConstantDistance, c.applied ? 4.5f : 3.0f);
    EXPECT_FLOAT_EQ(velka.VisibleConstantTime, c.applied ? 9.0f : 5.0f);
    EXPECT_FLOAT_EQ(velka.TimeAlarmPatrol, c.applied ? 10.0f : 0.0f);
    EXPECT_FLOAT_EQ(velka._alarmConstantDistance, c.applied ? 2.0f : 1.0f);
    EXPECT_FLOAT_EQ(velka._alarmConstantAngle, c.applied ? 160.0f : 110.0f);
    EXPECT_FLOAT_EQ(velka.Lookradius, velka.DefaultLookRadius) << "her radius starts at the default";
    EXPECT_EQ(static_cast<bool>(holder), c.holderKept);
    if (holder) {
      // The glasses hang under the holder: one child on hard, none on normal, where the holder
      // stays but empty.
      ASSERT_EQ(holder->GetTransform().ChildCount(), c.glassesSpawned ? 1 : 0);
      if (c.glassesSpawned) {
        EXPECT_EQ(holder->GetTransform().GetChild(0)->GetSceneObject().GetName(), "RoundGlasses");
      }
    }
  }
}

}  // namespace
