#pragma once
// TestAdOverlay: how the local test-ad network's ads look to a player — a full-screen test ad
// with a countdown and a close button that appears after its delay, and a banner strip at the
// bottom of the screen. Built from ordinary screen-interface objects on a canvas above every
// other one, so the window draws it, it takes the pointer away from the game while an ad shows,
// and tests can read and press it through the automation protocol ("TestAdOverlay/ad/close").
#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace engine {
class AdsSystem;
class Engine;
class SceneObject;
class Text;
}  // namespace engine

namespace app {

class TestAdOverlay : public engine::System {
 public:
  static constexpr int SORT_ORDER = 10000;

  TestAdOverlay(engine::Engine& engine, engine::AdsSystem& ads);

  // Builds the overlay's objects; they survive scene changes. Called once before the first scene.
  void Build();
  void OnBeforeRender(float unscaledDeltaTime) override;

 private:
  void Close();

  engine::Engine& _engine;
  engine::AdsSystem& _ads;
  engine::Ref<engine::SceneObject> _ad;
  engine::Ref<engine::SceneObject> _close;
  engine::Ref<engine::SceneObject> _banner;
  engine::Ref<engine::Text> _countdown;
};

}  // namespace app
