/*
 * Translates between scene members and their names by walking one small table in either direction,
 * so a scene added to the enum needs a row here as well, or neither lookup will find it.
 */
#include "flow/scenes.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<Scenes, std::string_view>, 5> SCENE_NAMES{{
    {Scenes::PreloadScene, "PreloadScene"},
    {Scenes::PolicyScene, "PolicyScene"},
    {Scenes::MainMenu, "MainMenu"},
    {Scenes::SettingsScene, "SettingsScene"},
    {Scenes::SampleScene, "SampleScene"},
}};

}  // namespace

std::string_view SceneName(Scenes scene) {
  for (const auto& [member, name] : SCENE_NAMES) {
    if (member == scene) return name;
  }
  return {};
}

std::optional<Scenes> FindScene(std::string_view name) {
  for (const auto& [member, sceneName] : SCENE_NAMES) {
    if (sceneName == name) return member;
  }
  return std::nullopt;
}
