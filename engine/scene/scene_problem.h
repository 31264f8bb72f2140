#pragma once
// SceneProblem: one thing wrong with a scene or template file, located by file, object and field,
// so that a designer can find and fix it. Loading collects every problem, not just the first.
#include <string>
#include <vector>

namespace engine {

struct SceneProblem {
  std::string File;        // asset path of the file that holds the mistake ("scenes/MainMenu.json")
  std::string ObjectPath;  // id path of the object from the file's root ("house/kitchen/door"); empty for the file
  std::string Field;       // what on the object: "layer", "transform.position", "Door.isNeedkey"; may be empty
  std::string Message;     // what is wrong and, where it helps, how to fix it
  int Line = 0;            // 1-based position in the file when known (syntax errors), else 0
  int Column = 0;

  // One line: "file: object/path: field: message" (empty parts left out; "file:line:column:" when known).
  std::string ToString() const;

  friend bool operator==(const SceneProblem&, const SceneProblem&) = default;
};

// Drops exact repeats while keeping the first-seen order (a template used ten times reports its own
// mistakes once).
void RemoveRepeatedProblems(std::vector<SceneProblem>& problems);

}  // namespace engine
