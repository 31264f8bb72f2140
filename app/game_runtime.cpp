#include "app/game_runtime.h"

#include "app/register_all.h"
#include "engine/automation/automation_server.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"

namespace app {

struct GameRuntime::Parts {
  engine::Engine engine;
  engine::AutomationServer automation{engine};
};

GameRuntime::GameRuntime(AppOptions options) : _options(std::move(options)), _parts(std::make_unique<Parts>()) {
  if (_options.seed) engine::Random::InitState(*_options.seed);
  RegisterAllComponents();
  RegisterAutomationCommands(*this);
}

GameRuntime::~GameRuntime() = default;

bool GameRuntime::Start(std::string& error) {
  (void)error;
  return true;
}

void GameRuntime::RunFrame(double realDelta) { _parts->engine.RunFrame(realDelta); }

void GameRuntime::Shutdown() {}

bool GameRuntime::QuitRequested() const { return _parts->automation.QuitRequested(); }
engine::Engine& GameRuntime::GetEngine() { return _parts->engine; }
engine::AutomationServer& GameRuntime::Automation() { return _parts->automation; }

}  // namespace app
