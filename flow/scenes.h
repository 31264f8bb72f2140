#pragma once
// Scenes: the five scenes of the build. A scene is loaded by the name of its member, and the
// value is its place in the build list (assets/scenes/build.json); index 0 is the first scene.
// Scene names are only ever made from this table, never from outside input.
#include <optional>
#include <string_view>

enum class Scenes : int {
  PreloadScene = 0,
  PolicyScene = 1,
  MainMenu = 2,
  SettingsScene = 3,
  SampleScene = 4,
};

// The scene's name, as the build list writes it; empty for a value that is not a member.
std::string_view SceneName(Scenes scene);
// The member with exactly this name; none for any other text.
std::optional<Scenes> FindScene(std::string_view name);
