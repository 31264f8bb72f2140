// Runs the scene checker over the assets folder ($VELKA_ASSETS or the repository's assets/) and
// prints every problem; exit code 0 only when there is none. Knows only the component types of
// the engine core, so it stands in for `velka --check-scenes` while the game is not built.
#include <cstdio>

#include "engine/platform/asset_paths.h"
#include "engine/scene/scene_checker.h"

int main() {
  const auto root = engine::AssetPaths::Root();
  const auto problems = engine::CheckAllScenes(root);
  for (const auto& problem : problems) std::printf("%s\n", problem.ToString().c_str());
  std::printf("%zu problem(s) in %s\n", problems.size(), root.string().c_str());
  return problems.empty() ? 0 : 1;
}
