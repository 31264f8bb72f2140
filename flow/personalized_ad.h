#pragma once
// PersonalizedAd: the consent queries over the stored "Ad" answer, and the hand-over of that
// answer to the advertising SDK. It sits on the start-up scene's entry object and is the base of
// the advertisement controllers, which pass no consent of their own.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

class PersonalizedAd : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // True when the player has answered the consent question at all: the stored "Ad" (default -1)
  // holds anything but -1.
  bool ShowedGdprWindow() const;
  // True when personalised advertising is allowed. Reads the stored "Ad" into the session cache
  // while the cache still holds -1, so an unanswered question is read again next time.
  bool ShowPersonalizedAd() const;
  // Passes the consent to the SDK: true only when answered and allowed. A stored value other
  // than -1, 0 and 1 counts as answered and not allowed. Nothing happens without an SDK.
  void SetAdRequest();
  // The internet is reachable by any route.
  bool IsConnectedNetwork() const;
};
