#pragma once
// A headless engine with a fixed frame time, driven explicitly by the test.
#include <cmath>

#include "engine/core/engine.h"

namespace testing_support {

class TestWorld {
 public:
  explicit TestWorld(double frameTime = 1.0 / 60.0) : _frameTime(frameTime) {}

  engine::Engine& Engine() { return _engine; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) _engine.RunFrame(_frameTime);
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / _frameTime))); }
  double FrameTime() const { return _frameTime; }

 private:
  engine::Engine _engine;
  double _frameTime;
};

}  // namespace testing_support
