#pragma once
// SceneList: the scenes of the game in build order, read from assets/scenes/build.json:
//   {"scenes": ["PreloadScene", "PolicyScene", "MainMenu", "SettingsScene", "SampleScene"]}
// Index 0 is the first scene. Scene "Name" lives in scenes/Name.json.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/scene_problem.h"

namespace engine {

class SceneList {
 public:
  static constexpr const char* FILE = "scenes/build.json";

  SceneList() = default;
  explicit SceneList(std::vector<std::string> names) : _names(std::move(names)) {}

  // Reads <assetsRoot>/scenes/build.json. A missing or malformed file gives an empty list and a
  // problem; so does a name listed twice (the second entry is dropped).
  static SceneList Load(const std::filesystem::path& assetsRoot);

  int Count() const { return static_cast<int>(_names.size()); }
  const std::vector<std::string>& Names() const { return _names; }
  // Empty when the index is outside 0..Count()-1.
  std::string NameAt(int buildIndex) const;
  // Build index of a scene named without extension or with a path ("MainMenu", "mainmenu",
  // "scenes/MainMenu.json"; letter case is ignored); -1 when it is not listed.
  int IndexOf(const std::string& nameOrPath) const;
  // Asset path of a listed scene's file ("scenes/MainMenu.json").
  static std::string FileOf(const std::string& name) { return "scenes/" + name + ".json"; }

  const std::vector<SceneProblem>& Problems() const { return _problems; }

 private:
  std::vector<std::string> _names;
  std::vector<SceneProblem> _problems;
};

}  // namespace engine
