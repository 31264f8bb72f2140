#pragma once
// AnimatorController: the immutable description of an animator — its parameters, the states of
// its base layer and the transitions between them. Loaded once from a file and shared by every
// animator that uses it; the per-object state lives in AnimatorRuntime.
//
// File format (assets/animators/*.json). Unknown fields are errors.
//
// {
//   "parameters": [                                   optional
//     {"name": "AttackTrigger", "type": "trigger"},
//     {"name": "Alarmed", "type": "bool", "default": false},
//     {"name": "Hits", "type": "int", "default": 0},    default must be a whole number
//     {"name": "WalkSpeedHard", "type": "float", "default": 1.0}
//   ],
//   "defaultState": "Idle",                            required; the state an animator starts in
//   "states": [                                        required, at least one
//     {
//       "name": "Attack",                              required, unique
//       "length": 1.2,                                 required; seconds at speed 1, > 0
//       "loop": false,                                 default false
//       "speed": 1.0,                                  default 1, >= 0
//       "speedParameter": "WalkSpeedHard",             optional float parameter multiplying speed
//       "events": [                                    optional
//         {"time": 0.5, "method": "PlayerSetDamage"},  time normalised 0..1
//         {"time": 0.9, "method": "Say", "arg": {"string": "hey"}}   arg: {"float": x} | {"int": n} | {"string": s}
//       ],
//       "clip": [                                      optional transform clip, one entry per object
//         {"path": "Camera",                           child names below the animator, '/'-separated;
//                                                      "" for the animator's own object
//          "position": [{"t": 0, "value": [0, 0.3, 0]}, {"t": 3, "value": [0, 1.6, 0]}],
//          "rotation": [{"t": 0, "value": [-80, 0, 0]}, {"t": 3, "value": [0, 0, 0]}]}
//       ],                                             t in seconds 0..length, strictly increasing;
//                                                      position in metres, rotation as Euler degrees
//       "transitions": [                               optional, checked in file order
//         {"to": "Idle",                               required
//          "conditions": [{"parameter": "Alarmed", "mode": "false"}],
//          "exitTime": 1.0,                            optional, normalised, >= 0
//          "duration": 0.25,                           seconds, default 0
//          "offset": 0.0}                              normalised start in the destination, default 0
//       ]
//     }
//   ],
//   "anyState": [                                      optional; transitions from whatever state
//     {"to": "Attack", "conditions": [{"parameter": "AttackTrigger", "mode": "set"}],
//      "toSelf": true}                                 may restart the state it leads to; default true
//   ]
// }
//
// Condition modes by parameter type: trigger "set"; bool "true" / "false"; int "equals",
// "notEqual", "greater", "less" with a whole-number "value"; float "greater", "less" with a
// numeric "value". A transition needs at least one condition or an exit time.
#include <memory>
#include <string>
#include <string_view>
#include <map>
#include <vector>

#include "engine/animation/animator_parameter.h"
#include "engine/animation/animator_state.h"
#include "engine/animation/animator_transition.h"

namespace engine {

class AnimatorController;

// The outcome of loading a controller: the controller, or every problem found, one line each,
// naming the file, the state or transition and the field.
struct AnimatorControllerLoadResult {
  std::shared_ptr<const AnimatorController> Controller;
  std::vector<std::string> Errors;

  bool Ok() const { return Controller != nullptr; }
  // The errors joined by newlines.
  std::string Message() const;
};

class AnimatorController {
 public:
  // Reads and checks a controller file; `path` is used as is and appears in every error.
  static AnimatorControllerLoadResult Load(const std::string& path);
  // Checks controller text; `fileName` names the source in errors.
  static AnimatorControllerLoadResult Parse(std::string_view text, const std::string& fileName);

  // Indices in the parts must be valid (Load and Parse guarantee it).
  AnimatorController(std::string fileName, std::vector<AnimatorParameter> parameters,
                     std::vector<AnimatorState> states, std::vector<AnimatorTransition> anyStateTransitions,
                     int defaultState);

  const std::string& FileName() const { return _fileName; }
  const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
  const std::vector<AnimatorState>& States() const { return _states; }
  const std::vector<AnimatorTransition>& AnyStateTransitions() const { return _anyStateTransitions; }
  int DefaultState() const { return _defaultState; }

  // Index of the parameter, -1 when there is none of that name.
  int FindParameter(std::string_view name) const;
  // Index of the state by short or full name, -1 when there is none.
  int FindState(std::string_view name) const;

  // The layer every state belongs to; full state names are "<layer>.<state>".
  static constexpr std::string_view BASE_LAYER = "Base Layer";

 private:
  std::string _fileName;
  std::vector<AnimatorParameter> _parameters;
  std::vector<AnimatorState> _states;
  std::vector<AnimatorTransition> _anyStateTransitions;
  int _defaultState = 0;
  std::map<std::string, int, std::less<>> _parameterIndex;
  std::map<std::string, int, std::less<>> _stateIndex;  // short and full names
};

}  // namespace engine
