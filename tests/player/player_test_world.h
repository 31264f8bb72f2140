#pragma once
// A headless engine with physics, silent audio and input, and a player built in code the way the
// scenes build it: a 2 m capsule with its foot point at the bottom, a camera child, an audio source
// and the controller (WalkSpeed 3, RunSpeed 6), standing on a floor of the layer "Ground".
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/asset_paths.h"
#include "flow/data_static.h"
#include "player/fps_controller_player.h"
#include "tests/support/test_world.h"

namespace player_test {

class InputLatch : public engine::System {
 public:
  explicit InputLatch(engine::Input& input) : _input(input) {}
  void OnFrameBegin() override { _input.BeginFrame(1.0f / 60.0f); }

 private:
  engine::Input& _input;
};

class PlayerWorld {
 public:
  static constexpr int GROUND_LAYER = 12;

  explicit PlayerWorld(bool touchDevice = true) {
    DataStatic::IsMobileDevice = touchDevice;
    engine::Random::InitState(11);
    engine::Input::SetCurrent(&_input);
    engine::Engine& e = _world.Engine();
    e.AddSystem(std::make_unique<InputLatch>(_input));
    e.AddSystem(std::make_unique<engine::PhysicsSystem>());
    audio = e.AddSystem(std::make_unique<engine::AudioSystem>(e, engine::AudioOutput::Silent, engine::AssetPaths::Root()));

    engine::SceneObject* floor = e.CreateObject("Floor");
    floor->SetLayer(GROUND_LAYER);
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});

    player = e.CreateObject("Player");
    player->SetActive(false);
    player->GetTransform().SetPosition({0, 1.05f, 0});
    foot = e.CreateObject("Foot", player);
    foot->GetTransform().SetLocalPosition({0, -1, 0});
    camera = e.CreateObject("Camera", player);
    camera->GetTransform().SetLocalPosition({0, 0.7f, 0});
    mover = player->AddComponent<engine::CharacterController>();
    source = player->AddComponent<engine::AudioSource>();
    source->PlayOnAwake = false;
    fps = player->AddComponent<FPSControllerPlayer>();
    fps->FootPlayer = foot;
    fps->CameraTransform = camera;
    fps->PlayerCharacterController = mover;
    fps->GroundMask.value = 1 << GROUND_LAYER;
    fps->WalkSpeed = 3;
    fps->RunSpeed = 6;
    fps->CameraSencivity = 5;
    fps->_stepInterval = 2.5f;
    fps->_runstepLenghten = 0.7f;
    for (int i = 0; i < 4; ++i) fps->_footstepSounds.push_back(Clip("step" + std::to_string(i)));
  }
  ~PlayerWorld() {
    engine::Input::SetCurrent(nullptr);
    DataStatic::IsMobileDevice = true;
  }

  static std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    return engine::AudioClip::Create(name, 1, 8000, std::vector<int16_t>(800, 0));
  }
  // Makes the player live and lets it settle on the floor.
  void Start() {
    player->SetActive(true);
    Step(30);
  }
  void Step(int frames = 1) { _world.Step(frames); }
  void StepSeconds(double seconds) { _world.StepSeconds(seconds); }
  // Clip names of the one-shots played since the last call.
  std::vector<std::string> OneShots() {
    std::vector<std::string> clips;
    for (const engine::AudioEvent& e : audio->Mixer().DrainEvents()) {
      if (e.Kind == engine::AudioEventKind::OneShot) clips.push_back(e.Clip);
    }
    return clips;
  }
  engine::Input& Input() { return _input; }
  engine::Engine& Engine() { return _world.Engine(); }

  engine::AudioSystem* audio = nullptr;
  engine::SceneObject* player = nullptr;
  engine::SceneObject* foot = nullptr;
  engine::SceneObject* camera = nullptr;
  engine::CharacterController* mover = nullptr;
  engine::AudioSource* source = nullptr;
  FPSControllerPlayer* fps = nullptr;

 private:
  engine::Input _input;
  testing_support::TestWorld _world;
};

}  // namespace player_test
