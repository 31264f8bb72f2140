/*
 * Turns the game's banner calls into provider requests and the provider's answers into state
 * changes and events. Load, Show and Hide go through the hub and do nothing when it is not
 * available. Answers come back later through Deliver, which accepts them only while a load is
 * pending.
 */
#include "engine/ads/banner_view.h"

#include <string>

#include "engine/ads/internal/ad_hub.h"
#include "engine/ads/internal/raise_detached.h"
#include "engine/core/log.h"

namespace engine {

BannerView::BannerView(const std::shared_ptr<AdHub>& hub, std::string blockId, AdSize size, AdPosition position)
    : AdObject(hub, AdSlot{NO_AD, AdFormat::Banner, std::move(blockId), size, position}),
      _size(size),
      _position(position) {}

BannerView::State BannerView::GetState() const { return IsDestroyed() ? State::Destroyed : _state; }

void BannerView::Load(const AdRequest& request) {
  LogCall("load " + BlockId());
  std::shared_ptr<AdHub> hub = HubFor("load");
  if (!hub) return;
  // Only Loading blocks a new request: loading again from Loaded or FailedToLoad is allowed and
  // goes back to Loading.
  if (_state == State::Loading) {
    LogWarning("ads: banner load on " + BlockId() + " ignored: a load is already in progress");
    return;
  }
  _state = State::Loading;
  hub->Provider().Load(Id(), request);
}

void BannerView::Show() {
  LogCall("show");
  std::shared_ptr<AdHub> hub = HubFor("show");
  if (!hub) return;
  // Visibility is kept apart from the load state, so Show before Load is remembered and forwarded
  // too.
  _visible = true;
  hub->Provider().Show(Id());
}

void BannerView::Hide() {
  LogCall("hide");
  std::shared_ptr<AdHub> hub = HubFor("hide");
  if (!hub) return;
  _visible = false;
  hub->Provider().Hide(Id());
}

void BannerView::Deliver(const AdEvent& event, bool /*fromSdk*/) {
  // The first answer ends the load: if Loaded is followed by FailedToLoad, the second finds the
  // state already Loaded and is dropped.
  if (_state != State::Loading) return;
  // The state changes first and the raise comes last: a handler may free this banner.
  if (event.Kind == AdEventKind::Loaded) {
    _state = State::Loaded;
    LogInfo("ads: banner loaded");
    RaiseDetached(OnLoaded);
  } else if (event.Kind == AdEventKind::FailedToLoad) {
    _state = State::FailedToLoad;
    LogInfo("ads: banner failed to load: " + DescribeAdError(event.Error));
    RaiseDetached(OnFailedToLoad, event.Error);
  }
}

}  // namespace engine
