#pragma once
// Shared by the animation tests: fixture controllers, an event recorder and log capture.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_runtime.h"
#include "engine/core/log.h"

namespace engine::test {

inline std::string AnimatorFixturePath(const std::string& name) {
  return std::string(VELKA_SOURCE_DIR) + "/tests/fixtures/animators/" + name;
}

// Throws (a test failure) when the fixture does not load, so callers can use it directly.
inline std::shared_ptr<const AnimatorController> LoadAnimatorFixture(const std::string& name) {
  AnimatorControllerLoadResult result = AnimatorController::Load(AnimatorFixturePath(name));
  if (!result.Ok()) throw std::runtime_error(result.Message());
  return result.Controller;
}

struct RecordedEvent {
  std::string Method;
  AnimationEventArg Arg;
  int Evaluation;  // index of the Evaluate call that delivered it
};

// Drives a runtime with a fixed step and records the events it fires.
class AnimatorDriver {
 public:
  explicit AnimatorDriver(const std::string& fixture) : Runtime(LoadAnimatorFixture(fixture)) {
    Runtime.SetEventCallback([this](const std::string& method, const AnimationEventArg& arg) {
      Events.push_back({method, arg, _evaluations});
    });
  }

  void Step(float deltaTime, int times = 1) {
    for (int i = 0; i < times; ++i) {
      ++_evaluations;
      Runtime.Evaluate(deltaTime);
    }
  }
  int Evaluations() const { return _evaluations; }
  std::string Current() const { return Runtime.CurrentStateInfo().Name; }
  float Time() const { return Runtime.CurrentStateInfo().NormalizedTime; }

  AnimatorRuntime Runtime;
  std::vector<RecordedEvent> Events;

 private:
  int _evaluations = 0;
};

// Silences stderr and collects the warnings logged while it lives.
class LogCapture {
 public:
  LogCapture() {
    SetLogToStderr(false);
    DrainLogBuffer();
  }
  ~LogCapture() { SetLogToStderr(true); }
  std::vector<std::string> Lines() {
    for (std::string& line : DrainLogBuffer()) _lines.push_back(std::move(line));
    return _lines;
  }

 private:
  std::vector<std::string> _lines;
};

}  // namespace engine::test
