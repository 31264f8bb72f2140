#pragma once
// SceneFile: a scene or template file read into a Value tree. Reading never throws: a missing
// file, a syntax error (with line and column) or a key written twice becomes a SceneProblem.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "engine/scene/scene_problem.h"

namespace engine {

class SceneFile {
 public:
  // Reads <assetsRoot>/<assetPath>; problems name the file by its asset path.
  static SceneFile Read(const std::filesystem::path& assetsRoot, const std::string& assetPath);
  // Reads JSON text; `label` names the file in problems.
  static SceneFile Parse(std::string_view text, const std::string& label);

  const std::string& Label() const { return _label; }
  const Value& Root() const { return _root; }
  // Problems of the file as text (not of the objects it describes).
  const std::vector<SceneProblem>& Problems() const { return _problems; }
  // The file exists and is valid JSON; repeated keys are reported but do not stop a load.
  bool IsReadable() const { return _readable; }

 private:
  std::string _label;
  Value _root;
  std::vector<SceneProblem> _problems;
  bool _readable = false;
};

}  // namespace engine
