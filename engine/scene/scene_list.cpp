/*
 * Reads the build order of scenes and answers lookups both ways, by index and by name. Load keeps
 * an entry only if it is a non-empty bare name not yet listed, and IndexOf relies on that, since
 * it reduces only the wanted name before comparing.
 */
#include "engine/scene/scene_list.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/scene_file.h"

namespace engine {
namespace {

std::string Lower(std::string s) {
  // Takes unsigned char, because tolower is undefined for negative values other than EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// "scenes/MainMenu.json" → "MainMenu".
std::string BareName(const std::string& nameOrPath) {
  std::string name = nameOrPath;
  size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  size_t dot = name.rfind('.');
  // Only the last extension goes, so "a.b.json" gives "a.b"; a leading dot does not count as one,
  // so ".json" stays whole.
  if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
  return name;
}

}  // namespace

SceneList SceneList::Load(const std::filesystem::path& assetsRoot) {
  SceneList list;
  SceneFile file = SceneFile::Read(assetsRoot, FILE);
  list._problems = file.Problems();
  if (!file.IsReadable()) return list;
  const Value* scenes = file.Root().Find("scenes");
  if (!scenes || !scenes->IsArray()) {
    list._problems.push_back({FILE, "", "scenes", "expected {\"scenes\": [\"FirstScene\", ...]}"});
    return list;
  }
  for (const auto& [key, value] : file.Root().AsObject()) {
    if (key != "scenes") list._problems.push_back({FILE, "", key, "unknown key (the file holds only \"scenes\")"});
  }
  for (size_t i = 0; i < scenes->AsArray().size(); ++i) {
    const Value& entry = scenes->AsArray()[i];
    std::string field = "scenes[" + std::to_string(i) + "]";
    if (!entry.IsString() || entry.AsString().empty()) {
      list._problems.push_back({FILE, "", field, "expected a scene name such as \"MainMenu\""});
      continue;
    }
    const std::string& name = entry.AsString();
    if (BareName(name) != name) {
      list._problems.push_back({FILE, "", field, "write the scene name without folder or extension: \"" +
                                                     BareName(name) + "\" instead of \"" + name + "\""});
      continue;
    }
    // Goes through IndexOf, so "mainmenu" after "MainMenu" counts as a repeat too.
    if (list.IndexOf(name) >= 0) {
      list._problems.push_back({FILE, "", field, "scene '" + name + "' is listed twice"});
      continue;
    }
    // Rejected entries take no index: ["A", "", "B"] gives A index 0 and B index 1.
    list._names.push_back(name);
  }
  return list;
}

std::string SceneList::NameAt(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= Count()) return {};
  return _names[static_cast<size_t>(buildIndex)];
}

int SceneList::IndexOf(const std::string& nameOrPath) const {
  const std::string wanted = Lower(BareName(nameOrPath));
  // A path ending in a slash, such as "scenes/", reduces to an empty name.
  if (wanted.empty()) return -1;
  for (size_t i = 0; i < _names.size(); ++i) {
    if (Lower(_names[i]) == wanted) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
