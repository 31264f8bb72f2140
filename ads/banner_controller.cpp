/*
 * Keeps at most one banner alive and ties it to the life of the scene. A request replaces the old
 * banner, its load event leads to ShowAd, and both ways of closing end in Clear. Clear does
 * nothing without a banner, so OnDestroy can follow DeleteBanner.
 */
#include "ads/banner_controller.h"

#include "engine/ads/ads_sdk.h"
#include "flow/data_static.h"
#include "flow/scene_state_controller.h"

void BannerController::Register(engine::ComponentRegistry& registry) {
  registry.Add<BannerController>("BannerController")
      .Base<PersonalizedAd>()
      .Field("_sceneController", &BannerController::_sceneController)
      .State("_AdUnitId", &BannerController::_AdUnitId)
      .Getter("HasBanner", [](const BannerController& c) { return engine::Value(c.HasBanner()); })
      .Method("RequestBanner", &BannerController::RequestBanner)
      .Method("ShowAd", &BannerController::ShowAd)
      .Method("DeleteBanner", &BannerController::DeleteBanner);
}

void BannerController::OnStart() {
  // Returning here skips the scene subscription as well as the request.
  if (DataStatic::CurrentPlatform == DataStatic::WEBGJ) return;
  RequestBanner();
  if (_sceneController) _sceneController->BeforeCloceScene.Subscribe(this, &BannerController::DeleteBanner);
}

void BannerController::OnDestroy() {
  if (_sceneController) _sceneController->BeforeCloceScene.Unsubscribe(this, &BannerController::DeleteBanner);
  Clear();
}

void BannerController::RequestBanner() {
  engine::AdsSdk* sdk = engine::AdsSdk::Current();
  _AdUnitId = sdk ? sdk->Blocks().Banner : std::string();
  // Cleared before the SDK check, so without an SDK the old banner goes and none replaces it.
  Clear();
  if (!sdk) return;
  _banner = sdk->CreateBanner(_AdUnitId, engine::AdSize::Banner(), engine::AdPosition::BottomCenter);
  // Subscribed before Load, so a load that finishes inside the call is still heard.
  _banner->OnLoaded.Subscribe(this, &BannerController::HandleAdLoaded);
  _banner->Load(engine::AdRequest{});
}

void BannerController::HandleAdLoaded() { ShowAd(); }

void BannerController::ShowAd() {
  if (!_banner) return;
  // After the first show, later load events of this banner no longer lead here.
  _banner->OnLoaded.Unsubscribe(this, &BannerController::HandleAdLoaded);
  _banner->Show();
}

void BannerController::DeleteBanner() {
  if (_sceneController) _sceneController->BeforeCloceScene.Unsubscribe(this, &BannerController::DeleteBanner);
  Clear();
}

void BannerController::Clear() {
  if (!_banner) return;
  _banner->Destroy();
  _banner->OnLoaded.Unsubscribe(this, &BannerController::HandleAdLoaded);
  _banner.reset();
}
