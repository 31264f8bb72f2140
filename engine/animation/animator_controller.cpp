/*
 * Loads an animator controller and builds the lookup tables its users query by name. Load reads
 * the whole file into memory and hands the text to Parse, which leaves the checking to
 * ReadAnimatorController. The constructor takes ownership of the parts, completes each state's
 * full name and fills both name maps, so the two find methods need no scan.
 */
#include "engine/animation/animator_controller.h"

#include <cassert>
#include <fstream>
#include <sstream>

#include "engine/animation/internal/animator_controller_reader.h"

namespace engine {

std::string AnimatorControllerLoadResult::Message() const {
  std::string out;
  for (const std::string& error : Errors) {
    if (!out.empty()) out += '\n';
    out += error;
  }
  return out;
}

AnimatorControllerLoadResult AnimatorController::Load(const std::string& path) {
  // Binary mode keeps the bytes as they are in the file, with no newline translation.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    AnimatorControllerLoadResult result;
    result.Errors.push_back(path + ": cannot open the animator controller file (check the path under assets/)");
    return result;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path);
}

AnimatorControllerLoadResult AnimatorController::Parse(std::string_view text, const std::string& fileName) {
  return internal::ReadAnimatorController(text, fileName);
}

AnimatorController::AnimatorController(std::string fileName, std::vector<AnimatorParameter> parameters,
                                       std::vector<AnimatorState> states,
                                       std::vector<AnimatorTransition> anyStateTransitions, int defaultState)
    : _fileName(std::move(fileName)),
      _parameters(std::move(parameters)),
      _states(std::move(states)),
      _anyStateTransitions(std::move(anyStateTransitions)),
      _defaultState(defaultState) {
  // An animator starts by entering the default state, so an empty list or a bad index has to stop
  // here.
  assert(!_states.empty() && "a controller needs at least one state");
  assert(_defaultState >= 0 && _defaultState < static_cast<int>(_states.size()) && "default state out of range");
  for (int i = 0; i < static_cast<int>(_parameters.size()); ++i) _parameterIndex.emplace(_parameters[i].Name, i);
  for (int i = 0; i < static_cast<int>(_states.size()); ++i) {
    AnimatorState& state = _states[i];
    state.FullName = std::string(BASE_LAYER) + "." + state.Name;
    _stateIndex.emplace(state.Name, i);
    // Both spellings lead to the same index: "Idle" and "Base Layer.Idle" find one state. emplace
    // keeps an existing entry, so the first state to claim a name wins.
    _stateIndex.emplace(state.FullName, i);
  }
}

int AnimatorController::FindParameter(std::string_view name) const {
  auto it = _parameterIndex.find(name);
  return it == _parameterIndex.end() ? -1 : it->second;
}

int AnimatorController::FindState(std::string_view name) const {
  auto it = _stateIndex.find(name);
  return it == _stateIndex.end() ? -1 : it->second;
}

}  // namespace engine
