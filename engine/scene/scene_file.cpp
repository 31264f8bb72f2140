/*
 * Turns a file's bytes or a given text into a Value tree plus the problems found on the way. Read
 * handles opening and then hands over to Parse, which marks the file readable only after the JSON
 * reader succeeds.
 */
#include "engine/scene/scene_file.h"

#include <fstream>
#include <sstream>

#include "engine/scene/internal/json_reader.h"

namespace engine {

SceneFile SceneFile::Read(const std::filesystem::path& assetsRoot, const std::string& assetPath) {
  std::filesystem::path full = assetsRoot / assetPath;
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    SceneFile file;
    file._label = assetPath;
    // The error code overload does not throw; a path that cannot be examined counts as missing.
    std::error_code ec;
    std::string why = std::filesystem::exists(full, ec) ? "cannot be read" : "does not exist";
    file._problems.push_back({assetPath, "", "", "the file " + why + " (looked for " + full.string() + ")"});
    return file;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), assetPath);
}

SceneFile SceneFile::Parse(std::string_view text, const std::string& label) {
  SceneFile file;
  file._label = label;
  internal::JsonReadResult json = internal::ReadJson(text);
  if (!json.Ok()) {
    SceneProblem problem{label, "", "", "JSON " + json.Error};
    problem.Line = json.ErrorLine;
    problem.Column = json.ErrorColumn;
    file._problems.push_back(std::move(problem));
    // _readable is still false and _root null here, so callers must test IsReadable before using
    // the tree.
    return file;
  }
  for (const auto& repeated : json.RepeatedKeys) {
    file._problems.push_back({label, "", "",
                              "key '" + repeated.Key + "' is written twice in the JSON object at " + repeated.Pointer +
                                  " (only the last would count; remove one)"});
  }
  file._root = std::move(json.Root);
  file._readable = true;
  return file;
}

}  // namespace engine
