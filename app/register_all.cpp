/*
 * Connects the game to two registries: component types go into the process-wide component
 * registry, and automation commands go into the runtime's server. Component registration comes
 * first, before scenes are loaded. The command handlers keep a pointer to the runtime and look up
 * its systems when a request arrives, so each answer shows the state at that moment. Only "step"
 * advances frames from here; the other handlers read state, press the ad's close button or move an
 * object.
 */
#include "app/register_all.h"

#include "app/automation_commands.h"
#include "app/game_runtime.h"
#include "app/platform_system.h"
#include "engine/ads/ads_system.h"
#include "engine/automation/automation_server.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/animation/register.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register.h"
#include "engine/navigation/register.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/register.h"
#include "engine/render/register.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/register.h"
#include "ads/register.h"
#include "enemies/register.h"
#include "flow/register.h"
#include "interaction/register.h"
#include "localization/register.h"
#include "player/register.h"
#include "ui/register.h"

namespace app {

void RegisterAllComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  engine::RegisterRenderComponents(registry);
  engine::RegisterAnimationComponents(registry);
  engine::RegisterAudioComponents(registry);
  engine::RegisterNavigationComponents(registry);
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterUiComponents(registry);
  // Game folders: texts first (others read them while they start), then the flow and the ads
  // controllers, the screen-interface helpers, the player and what the hand acts on.
  RegisterLocalizationComponents(registry);
  RegisterFlowComponents(registry);
  RegisterAdsComponents(registry);
  RegisterGameUiComponents(registry);
  RegisterPlayerComponents(registry);
  RegisterInteractionComponents(registry);
  RegisterEnemiesComponents(registry);
}

void RegisterAutomationCommands(GameRuntime& runtime) {
  engine::AutomationServer& server = runtime.Automation();
  // Captured by value in the handlers below. The server that stores them belongs to this runtime,
  // so the pointer stays valid while they can be called.
  GameRuntime* rt = &runtime;
  // "frames" takes precedence over "seconds", and a request with neither runs one frame. Both have
  // an upper bound, which also keeps the conversion of "frames" to int in range.
  server.RegisterCommand("step", [rt](const engine::Value& request) {
    int frames = 1;
    if (const engine::Value* f = request.Find("frames")) {
      if (!f->IsNumber() || f->AsNumber() < 0 || f->AsNumber() > 1e7) {
        return engine::CommandResult::Fail("\"frames\" must be a whole number of frames");
      }
      frames = static_cast<int>(f->AsNumber());
    } else if (const engine::Value* s = request.Find("seconds")) {
      if (!s->IsNumber() || s->AsNumber() < 0 || s->AsNumber() > 1e5) {
        return engine::CommandResult::Fail("\"seconds\" must be a number of seconds");
      }
      // Rounds to the nearest frame: at a frame time of 0.03, 0.05 seconds is 1.67 frames and runs
      // 2, while 0.01 seconds is 0.33 frames and runs none.
      frames = static_cast<int>(s->AsNumber() / rt->Options().frameTime + 0.5);
    }
    // A quit request ends the batch early. The answer still reports success, with the time and
    // frame actually reached, so the client should read those instead of assuming that every frame
    // ran.
    for (int i = 0; i < frames && !rt->QuitRequested(); ++i) rt->RunFrame(rt->Options().frameTime);
    engine::Value body;
    body["time"] = engine::Time::GameTime();
    body["frame"] = static_cast<double>(engine::Time::FrameCount());
    body["scene"] = rt->GetEngine().ActiveScene().GetName();
    return engine::CommandResult::Ok(body);
  });
  RegisterInputCommands(runtime);
  // A character mover keeps its own pose and an agent its place on the mesh: both are moved with
  // the object, the mover by being switched off for the move.
  server.SetTeleportHook([](engine::SceneObject& object, const engine::Vector3& position, const engine::Quaternion* rotation) {
    engine::CharacterController* mover = object.GetComponent<engine::CharacterController>();
    // Remembers the earlier state, so a mover that was already off is not switched on by the
    // teleport.
    bool moverWasOn = mover && mover->IsEnabled();
    if (moverWasOn) mover->SetEnabled(false);
    object.GetTransform().SetPosition(position);
    // Without a rotation the object keeps the way it faces.
    if (rotation) object.GetTransform().SetRotation(*rotation);
    if (engine::NavMeshAgent* agent = object.GetComponent<engine::NavMeshAgent>()) agent->Warp(position);
    // Switched on last, when the transform and the agent are already at the new place, so the
    // mover does not resume from the old one.
    if (moverWasOn) mover->SetEnabled(true);
  });
  // The full-screen test ad: its state, and {"close": true} presses its close button.
  server.RegisterCommand("ads", [rt](const engine::Value& request) {
    engine::TestAdNetwork* network = rt->Ads().FindTestNetwork();
    if (!network) return engine::CommandResult::Fail("not available: the ads provider is not the test network");
    engine::Value body;
    // A missing or false "close" makes the request a plain query. Closing comes before the state
    // is read, so the answer describes the network after the press.
    if (const engine::Value* close = request.Find("close"); close && close->AsBool()) {
      if (!network->Close()) return engine::CommandResult::Fail("no test ad with a close button is on screen");
    }
    engine::TestAdScreen screen = network->Screen();
    body["showing"] = network->IsShowing();
    body["closeButton"] = screen.CloseButtonVisible;
    body["secondsUntilClose"] = screen.SecondsUntilCloseButton;
    body["consent"] = rt->Ads().Sdk().HasUserConsent();
    body["banners"] = static_cast<double>(network->VisibleBanners().size());
    return engine::CommandResult::Ok(body);
  });
  server.RegisterCommand("audio", [rt](const engine::Value&) {
    engine::Value body;
    body["events"] = rt->Audio().DrainEventsAsValue();
    return engine::CommandResult::Ok(body);
  });
  // Reports the active scene next to the loading state; while a load is in progress, the name is
  // still that of the scene active now.
  server.RegisterCommand("scene", [rt](const engine::Value&) {
    engine::Value body;
    body["scene"] = rt->GetEngine().ActiveScene().GetName();
    body["loading"] = rt->Scenes().IsLoading();
    body["progress"] = rt->Scenes().LoadingProgress();
    return engine::CommandResult::Ok(body);
  });
  // Only a window draws frames; the window registers its own "screenshot" over this one.
  server.RegisterCommand("screenshot", [](const engine::Value&) {
    return engine::CommandResult::Fail("screenshot needs a window");
  });
  server.RegisterCommand("prefs", [rt](const engine::Value&) {
    // Created as an object explicitly, so a store without entries still answers with an empty
    // object.
    engine::Value prefs{engine::Value::Object{}};
    for (const auto& [key, value] : rt->Platform().Settings().All()) prefs[std::string(key)] = value;
    engine::Value body;
    body["prefs"] = prefs;
    return engine::CommandResult::Ok(body);
  });
}

}  // namespace app
