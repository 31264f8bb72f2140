/*
 * Loads scenes without creating a game runtime, sends the problems to the error stream and turns
 * their number into an exit code.
 */
#include "app/scene_check.h"

#include <ostream>

#include "app/layer_table.h"
#include "app/register_all.h"
#include "engine/core/engine.h"
#include "engine/platform/asset_paths.h"
#include "engine/scene/scene_checker.h"

namespace app {

int RunSceneCheck(std::ostream& out, std::ostream& err) {
  // Component types and layer names have to be known before the check, because scene files refer
  // to both by name.
  RegisterAllComponents();
  LoadAndPublishLayerTable();
  std::vector<engine::SceneProblem> problems = engine::CheckAllScenes(engine::AssetPaths::Root());
  for (const auto& problem : problems) err << problem.ToString() << "\n";
  if (!problems.empty()) {
    err << "scene check: " << problems.size() << " problem(s)\n";
    return 1;
  }
  out << "scene check: every scene and template is sound\n";
  return 0;
}

}  // namespace app
