#pragma once
// The scene checker: loads every scene of the scene list and every template file without running
// them and lists every problem (unknown component types and fields, wrong value types, dangling
// references, event bindings that do not resolve, missing assets and templates, duplicate ids,
// unknown layers and tags, JSON syntax). `velka --check-scenes` and CI run it.
#include <filesystem>
#include <vector>

#include "engine/scene/scene_problem.h"

namespace engine {

// Checks <assetsRoot>/scenes/build.json, the scene files it lists and <assetsRoot>/templates/*.json.
// Component types, layers and tags must be registered before the call. Uses an engine of its own
// (Engine::Current() names it during the call); no hook of any object runs.
std::vector<SceneProblem> CheckAllScenes(const std::filesystem::path& assetsRoot);

}  // namespace engine
