/*
 * Runs the scene list, then the listed scenes, then the templates through one shared loader, which
 * reads a file from disk only once, and gathers their problems into a single list without repeats.
 */
#include "engine/scene/scene_checker.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/scene/scene_list.h"
#include "engine/scene/scene_loader.h"

namespace engine {

std::vector<SceneProblem> CheckAllScenes(const std::filesystem::path& assetsRoot) {
  std::vector<SceneProblem> problems;
  // The loader keeps a reference to this engine, so the engine is declared first and outlives it.
  Engine engine;
  SceneLoader loader(engine, assetsRoot);
  auto add = [&problems](const std::vector<SceneProblem>& more) { problems.insert(problems.end(), more.begin(), more.end()); };

  SceneList list = SceneList::Load(assetsRoot);
  add(list.Problems());
  for (const std::string& name : list.Names()) {
    const std::string file = SceneList::FileOf(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(assetsRoot / file, ec)) {
      problems.push_back({SceneList::FILE, "", "scenes", "scene '" + name + "' is listed but " + file + " does not exist"});
      continue;
    }
    add(loader.CheckScene(file));
  }

  std::vector<std::string> templates;
  std::error_code ec;
  // With an error code given, a missing templates folder yields an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(assetsRoot / "templates", ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      templates.push_back("templates/" + entry.path().filename().string());
    }
  }
  // Directory order is unspecified; sorting keeps the report in the same order between runs and
  // machines.
  std::sort(templates.begin(), templates.end());
  for (const std::string& file : templates) add(loader.CheckTemplate(file));

  RemoveRepeatedProblems(problems);
  return problems;
}

}  // namespace engine
