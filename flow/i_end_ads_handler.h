#pragma once
// IEndAdsHandler: the receiver of the interstitial controller's end call. It is told once per
// InterstitialController::ShowAd, when that advertisement episode is over — shown and closed,
// failed, or never loaded in time. Implemented by a behaviour (the panel between days), so that
// the controller can tell whether its receiver still exists.
class IEndAdsHandler {
 public:
  virtual ~IEndAdsHandler() = default;
  virtual void FinishAdEvent() = 0;
};
