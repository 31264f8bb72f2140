#pragma once
// BannerController: the standard banner at the bottom centre of the screen. Requested when the
// scene starts (not in the browser build), shown once loaded, destroyed when the scene closes —
// by BeforeCloceScene on a scene change, and by the controller's own removal on a direct load.
#include <memory>
#include <string>

#include "engine/ads/banner_view.h"
#include "engine/core/ref.h"
#include "flow/personalized_ad.h"

class SceneStateController;

class BannerController : public PersonalizedAd {
 public:
  static void Register(engine::ComponentRegistry& registry);

  void OnStart() override;
  // Releases the banner and leaves BeforeCloceScene, so nothing outlives the controller.
  void OnDestroy() override;

  // Replaces any banner by a new one and loads it; it is shown when it has loaded.
  void RequestBanner();
  void HandleAdLoaded();
  void ShowAd();
  // Leaves BeforeCloceScene and releases the banner.
  void DeleteBanner();
  void Clear();
  bool HasBanner() const { return static_cast<bool>(_banner); }

  // Designer-set: the scene's controller, whose BeforeCloceScene removes the banner.
  engine::Ref<SceneStateController> _sceneController;

 private:
  std::unique_ptr<engine::BannerView> _banner;
  std::string _AdUnitId;
};
