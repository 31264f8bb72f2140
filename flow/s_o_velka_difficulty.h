#pragma once
// SOVelkaDifficulty: the old-woman enemy's parameters for one difficulty, one asset per
// difficulty. An asset file is a JSON object:
//   {"type": "SOVelkaDifficulty", "name": "Hard Velka Difficulty", "DefaultLookRadius": 14, ...,
//    "Skin": "materials/velka_hard.json" or null, "Attribut": "templates/glasses.json" or null}
// Members left out keep the defaults below; an unknown member or a value of the wrong kind is a
// problem of the scene that refers to the asset.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/field_context.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/value.h"
#include "engine/render/material.h"
#include "flow/s_o_difficulty.h"

class SOVelkaDifficulty : public SODifficulty {
 public:
  // The value of the file's "type".
  static constexpr std::string_view TYPE_NAME = "SOVelkaDifficulty";
  // Where the asset is offered among the designer's new assets, and the name a new one gets.
  static constexpr std::string_view MENU_NAME = "Difficulty/Velka";
  static constexpr std::string_view DEFAULT_NAME = "New Velka Difficulty";

  // The asset described by `data`; `assetPath` names it. Problems go to `ctx`.
  static std::shared_ptr<SOVelkaDifficulty> Read(const engine::Value& data, const std::string& assetPath,
                                                 engine::FieldContext& ctx);

  std::string name{DEFAULT_NAME};
  std::string assetPath;  // under assets/; empty for an asset made in code

  float Lookradius = 0.0f;               // metres; not applied by the enemy
  float DefaultLookRadius = 0.0f;        // metres, sight radius while not chasing
  float BigLookradius = 0.0f;            // metres, sight radius while chasing
  float LookAngle = 0.0f;                // degrees 0..360, the whole view cone
  float VisibleConstantDistance = 0.0f;  // metres: seen at any angle, and hiding is refused
  float VisibleConstantTime = 0.0f;      // seconds the chase goes on after losing sight
  float TimeAlarmPatrol = 0.0f;          // seconds of a look-around after an alarm
  float SpeedVelka = 0.0f;               // metres per second of her navigation agent
  float SpeedWalkAnimationVelka = 0.0f;  // her animator's "WalkSpeedHard"
  engine::MaterialRef Skin;              // her skin when set
  engine::Ref<engine::SceneObject> Attribut;  // template of the glasses she wears; empty: none
  float _alarmConstantDistance = 0.0f;   // metres, replaces VisibleConstantDistance in a look-around
  float _alarmConstantAngle = 0.0f;      // degrees, replaces LookAngle in a look-around
};
