#pragma once
// A headless engine for the game's screen-interface behaviours: input latched at the start of each
// frame as the runtime does, the screen interface's pointer dispatch, and a choice of device (touch
// or keyboard) made before the objects are created.
#include <memory>
#include <string>

#include "engine/audio/register.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/register.h"
#include "engine/ui/register.h"
#include "engine/ui/ui_system.h"
#include "flow/data_static.h"
#include "localization/register.h"
#include "tests/support/test_world.h"
#include "ui/register.h"

namespace ui_test {

class InputLatch : public engine::System {
 public:
  explicit InputLatch(engine::Input& input) : _input(input) {}
  void OnFrameBegin() override { _input.BeginFrame(1.0f / 60.0f); }

 private:
  engine::Input& _input;
};

class UiWorld {
 public:
  explicit UiWorld(bool touchDevice) {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    engine::RegisterRenderComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::RegisterUiComponents(registry);
    RegisterLocalizationComponents(registry);
    RegisterGameUiComponents(registry);
    DataStatic::IsMobileDevice = touchDevice;
    engine::Input::SetCurrent(&_input);
    _world.Engine().AddSystem(std::make_unique<InputLatch>(_input));
    _world.Engine().AddSystem(std::make_unique<engine::UISystem>());
  }
  ~UiWorld() {
    engine::Input::SetCurrent(nullptr);
    DataStatic::IsMobileDevice = true;
  }

  engine::Engine& Engine() { return _world.Engine(); }
  engine::Input& Input() { return _input; }
  void Step(int frames = 1) { _world.Step(frames); }
  void StepSeconds(double seconds) { _world.StepSeconds(seconds); }
  engine::SceneObject* Create(const std::string& name, engine::SceneObject* parent = nullptr) {
    return Engine().CreateObject(name, parent);
  }
  // Presses a key for one frame and releases it in the next.
  void PressKey(engine::KeyCode key) {
    _input.FeedKey(key, true);
    Step();
    _input.FeedKey(key, false);
    Step();
  }

 private:
  engine::Input _input;
  testing_support::TestWorld _world;
};

}  // namespace ui_test
