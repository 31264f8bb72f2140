/*
 * Connects the automation server's commands to input, the screen interface and the player's view.
 * Each handler reads its fields from the request, checks them, and then acts and answers Ok or a
 * failure with a message. key, axis and touch feed the Input object, click and texts use UISystem,
 * and look turns the player directly. The handlers keep pointers and references to parts of the
 * runtime, so it must live as long as they can be called.
 */
#include "app/automation_commands.h"

#include "app/game_runtime.h"
#include "engine/automation/automation_server.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/controls.h"
#include "engine/ui/ui_system.h"
#include "player/fps_controller_player.h"

namespace app {
namespace {

using engine::CommandResult;
using engine::Value;

// A missing field and one of another type both give an empty string. Callers rely on that: a
// missing "state" is neither down nor up and is refused there.
std::string Text(const Value& request, const char* name) {
  const Value* v = request.Find(name);
  return v && v->IsString() ? v->AsString() : std::string();
}

// Names must match exactly, in lower case. out is not written for an unknown name, so read it only
// after true.
bool TouchPhaseFromName(const std::string& name, engine::TouchPhase& out) {
  if (name == "began") out = engine::TouchPhase::Began;
  else if (name == "moved") out = engine::TouchPhase::Moved;
  else if (name == "stationary") out = engine::TouchPhase::Stationary;
  else if (name == "ended") out = engine::TouchPhase::Ended;
  else if (name == "cancelled" || name == "canceled") out = engine::TouchPhase::Canceled;
  else return false;
  return true;
}

}  // namespace

void RegisterInputCommands(GameRuntime& runtime) {
  engine::AutomationServer& server = runtime.Automation();
  engine::Input* input = &runtime.GetInput();

  server.RegisterCommand("key", [input](const Value& r) {
    std::string name = Text(r, "key");
    std::string state = Text(r, "state");
    engine::KeyCode key = engine::KeyCodeFromName(name);
    // Checked before the state, so a request wrong in both reports the key.
    if (key == engine::KeyCode::None) return CommandResult::Fail("unknown key '" + name + "'");
    if (state != "down" && state != "up") return CommandResult::Fail("\"state\" must be down or up");
    input->FeedKey(key, state == "down");
    return CommandResult::Ok();
  });

  server.RegisterCommand("axis", [input](const Value& r) {
    std::string name = Text(r, "name");
    const Value* value = r.Find("value");
    if (!engine::Input::IsAxisName(name)) return CommandResult::Fail("unknown axis '" + name + "'");
    // An explicit null releases the axis, while a request without "value" goes on to the failure
    // below.
    if (value && value->IsNull()) {
      input->ReleaseAxis(name);
      return CommandResult::Ok();
    }
    // HoldAxis is reached only with a number present; when it refuses, the same message is given.
    if (!value || !value->IsNumber() || !input->HoldAxis(name, static_cast<float>(value->AsNumber()))) {
      return CommandResult::Fail("\"value\" must be a number (null releases the axis)");
    }
    return CommandResult::Ok();
  });

  server.RegisterCommand("touch", [input](const Value& r) {
    const Value* id = r.Find("id");
    const Value* x = r.Find("x");
    const Value* y = r.Find("y");
    // Holds no value until TouchPhaseFromName succeeds, so the return on failure must stay ahead
    // of its use.
    engine::TouchPhase phase;
    if (!id || !id->IsNumber() || !x || !x->IsNumber() || !y || !y->IsNumber()) {
      return CommandResult::Fail("touch needs \"id\", \"phase\", \"x\" and \"y\"");
    }
    if (!TouchPhaseFromName(Text(r, "phase"), phase)) {
      return CommandResult::Fail("\"phase\" must be began, moved, stationary, ended or cancelled");
    }
    engine::Vector2 p{static_cast<float>(x->AsNumber()), static_cast<float>(y->AsNumber())};
    if (!input->FeedTouch(static_cast<int>(id->AsNumber()), phase, p)) return CommandResult::Fail("touch refused");
    return CommandResult::Ok();
  });

  server.RegisterCommand("click", [&server](const Value& r) {
    std::string path = Text(r, "path");
    engine::SceneObject* object = server.FindPath(path);
    if (!object) return CommandResult::Fail("no object at '" + path + "'");
    // The button must sit on the object at the path itself; a button on a child or parent is not
    // looked for.
    engine::Button* button = object->GetComponent<engine::Button>();
    if (!button) return CommandResult::Fail("'" + path + "' is not a button");
    std::string reason;
    if (!engine::UISystem::Click(*button, reason)) return CommandResult::Fail("refused: " + reason);
    return CommandResult::Ok();
  });

  // Turns the player's view as the mouse would: {"yaw": degrees, "pitch": degrees}.
  server.RegisterCommand("look", [&runtime](const Value& r) {
    const Value* yaw = r.Find("yaw");
    const Value* pitch = r.Find("pitch");
    // One angle is enough, but one that is present must be a number, even when the other is valid.
    if ((yaw && !yaw->IsNumber()) || (pitch && !pitch->IsNumber()) || (!yaw && !pitch)) {
      return CommandResult::Fail("look needs \"yaw\" and/or \"pitch\" in degrees");
    }
    FPSControllerPlayer* player = nullptr;
    // The player is looked up for each command, because the active scene can change between
    // commands. The search stops at the first root that has one; if none does, the last assignment
    // leaves player null.
    for (engine::SceneObject* root : runtime.GetEngine().ActiveScene().Roots()) {
      if ((player = root->GetComponentInChildren<FPSControllerPlayer>())) break;
    }
    if (!player) return CommandResult::Fail("no player in the scene");
    // A missing angle counts as 0, so {"yaw": 90} calls Look(90, 0).
    player->Look(yaw ? static_cast<float>(yaw->AsNumber()) : 0.0f, pitch ? static_cast<float>(pitch->AsNumber()) : 0.0f);
    return CommandResult::Ok();
  });

  server.RegisterCommand("texts", [](const Value&) {
    Value::Array texts;
    for (const auto& t : engine::UISystem::VisibleTexts()) {
      Value entry;
      entry["path"] = t.path;
      entry["text"] = t.text;
      texts.push_back(entry);
    }
    Value body;
    // With nothing visible the answer still carries "texts", as an empty array.
    body["texts"] = Value(std::move(texts));
    return CommandResult::Ok(body);
  });
}

}  // namespace app
