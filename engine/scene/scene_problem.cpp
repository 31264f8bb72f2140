/*
 * Turns scene problems into single log lines and drops exact repeats from a list of them.
 */
#include "engine/scene/scene_problem.h"

#include <algorithm>

namespace engine {

std::string SceneProblem::ToString() const {
  std::string out = File.empty() ? std::string("<unknown file>") : File;
  if (Line > 0) {
    out += ':';
    out += std::to_string(Line);
    if (Column > 0) {
      out += ':';
      out += std::to_string(Column);
    }
  }
  if (!ObjectPath.empty()) out += ": " + ObjectPath;
  if (!Field.empty()) out += ": " + Field;
  out += ": " + Message;
  return out;
}

void RemoveRepeatedProblems(std::vector<SceneProblem>& problems) {
  std::vector<SceneProblem> unique;
  unique.reserve(problems.size());
  for (auto& problem : problems) {
    // Compares all fields, so the same message on another object stays.
    if (std::find(unique.begin(), unique.end(), problem) == unique.end()) unique.push_back(std::move(problem));
  }
  problems = std::move(unique);
}

}  // namespace engine
