#pragma once
// BannerView: a strip ad at an edge of the screen. Made by AdsSdk::CreateBanner.
//
//   Idle ──Load──▶ Loading ──loaded──▶ Loaded
//                     └──failed to load──▶ FailedToLoad
//
// Show and Hide choose whether it is on screen; a banner shown before it loaded appears when it
// loads. The state changes only at AdsSdk::DeliverPending, on the main thread.
#include <memory>
#include <string>

#include "engine/ads/ad_error.h"
#include "engine/ads/ad_object.h"
#include "engine/ads/ad_position.h"
#include "engine/ads/ad_request.h"
#include "engine/ads/ad_size.h"
#include "engine/core/action.h"

namespace engine {

class BannerView final : public AdObject {
 public:
  enum class State { Idle, Loading, Loaded, FailedToLoad, Destroyed };

  Action<> OnLoaded;
  Action<const AdError&> OnFailedToLoad;

  // Ignored (with a warning) while a load is unanswered; a loaded banner loads a new ad.
  void Load(const AdRequest& request = AdRequest{});
  void Show();
  void Hide();

  bool IsLoaded() const { return GetState() == State::Loaded; }
  // Show was called more recently than Hide (whether or not it has loaded yet).
  bool IsVisible() const { return _visible && !IsDestroyed(); }
  State GetState() const;
  AdSize Size() const { return _size; }
  AdPosition Position() const { return _position; }

 private:
  friend class AdsSdk;
  BannerView(const std::shared_ptr<AdHub>& hub, std::string blockId, AdSize size, AdPosition position);
  void Deliver(const AdEvent& event, bool fromSdk) override;

  AdSize _size;
  AdPosition _position;
  State _state = State::Idle;
  bool _visible = false;
};

}  // namespace engine
