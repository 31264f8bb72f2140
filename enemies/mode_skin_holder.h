#pragma once
// The holders of the mode skins that may sit on her object: one for the doll mode, one for the
// rainbow mode and one for the banana mode, each with its material in the field "SkinTriangle".
// They belong to the main menu's mode selection, a folder that builds on this one, so she knows
// them by their registered type names only and reads the material through the registered field.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"

namespace mode_skin {

inline constexpr std::string_view TESSEL_SKINS = "VelkaTesselSkins";
inline constexpr std::string_view RAINBOW_SKIN = "RainBowSettingComponent";
inline constexpr std::string_view BANANA_SKIN = "BananSettingComponent";
inline constexpr const char* SKIN_FIELD = "SkinTriangle";

// The first component of `object` whose registered type is `typeName` or derives from it; null
// when there is none (or no such type is registered).
engine::Component* FindHolder(const engine::SceneObject& object, std::string_view typeName);
// The holder's "SkinTriangle" material; null when it has none or the field is missing.
engine::MaterialRef SkinTriangleOf(const engine::Component& holder);

}  // namespace mode_skin
