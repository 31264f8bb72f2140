#pragma once
// The automation protocol: one JSON command per line in, exactly one JSON answer line out
// ({"ok":true,...} or {"ok":false,"error":"..."}). Tests, bots and tools drive and inspect a
// running game through it as a player would. The server answers the commands of the engine core
// itself (find, get, set, call, log, quit, teleport); the runtime registers the commands of the
// other modules (step, scene, key, touch, axis, texts, audio, ads, prefs, click, look, and with a
// window screenshot). A command nobody registered answers "not available: <command>".
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/automation/command_result.h"
#include "engine/core/value.h"

namespace engine {

class Engine;
class SceneObject;

class AutomationServer {
 public:
  using Handler = std::function<CommandResult(const Value& request)>;
  // Moves an object at once; modules with their own pose (character mover, agent) add theirs.
  using TeleportHook = std::function<void(SceneObject& object, const Vector3& position, const Quaternion* rotation)>;

  explicit AutomationServer(Engine& engine);

  // One request line in, one answer line out (no newline). Never throws.
  std::string Handle(const std::string& line);
  // The same for a request that is already a Value (in-process drivers).
  Value HandleValue(const Value& request);

  void RegisterCommand(const std::string& name, Handler handler);
  void SetTeleportHook(TeleportHook hook) { _teleport = std::move(hook); }
  bool QuitRequested() const { return _quit; }

  // Objects of the live scenes by '/'-separated path from a scene root.
  SceneObject* FindPath(const std::string& path) const;

 private:
  CommandResult Find(const Value& request);
  CommandResult Get(const Value& request);
  CommandResult Set(const Value& request);
  CommandResult Call(const Value& request);
  CommandResult Teleport(const Value& request);

  Engine& _engine;
  std::map<std::string, Handler> _commands;
  TeleportHook _teleport;
  bool _quit = false;
};

}  // namespace engine
