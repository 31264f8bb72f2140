/*
 * Turns ad events into short lines of text, so a test can compare a whole sequence with one
 * vector. A test calls Listen, lets the SDK deliver, then reads Heard; Threads holds the receiving
 * thread at the same index. Nothing here unsubscribes, so a listener has to live as long as its ad
 * can still raise events.
 */
#pragma once
// A subscriber to every event of one ad that writes down what it heard and on which thread.
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/banner_view.h"
#include "engine/ads/full_screen_ad.h"
#include "engine/ads/rewarded_ad.h"

namespace engine::test {

class AdListener {
 public:
  std::vector<std::string> Heard;
  std::vector<std::thread::id> Threads;

  void Listen(FullScreenAd& ad) {
    ad.OnLoaded.Subscribe(this, &AdListener::Loaded);
    ad.OnFailedToLoad.Subscribe(this, &AdListener::FailedToLoad);
    ad.OnShown.Subscribe(this, &AdListener::Shown);
    ad.OnDismissed.Subscribe(this, &AdListener::Dismissed);
    ad.OnFailedToShow.Subscribe(this, &AdListener::FailedToShow);
  }
  void Listen(RewardedAd& ad) {
    // The cast picks the overload above; without it this method would call itself forever.
    Listen(static_cast<FullScreenAd&>(ad));
    ad.OnRewarded.Subscribe(this, &AdListener::Rewarded);
  }
  void Listen(BannerView& banner) {
    banner.OnLoaded.Subscribe(this, &AdListener::Loaded);
    banner.OnFailedToLoad.Subscribe(this, &AdListener::FailedToLoad);
  }

  void Loaded() { Note("loaded"); }
  // Keeps the code's name and leaves out the message, as in "failed to load no_fill".
  void FailedToLoad(const AdError& error) { Note("failed to load " + std::string(AdErrorCodeName(error.Code))); }
  void Shown() { Note("shown"); }
  void Dismissed() { Note("dismissed"); }
  void FailedToShow(const AdError& error) { Note("failed to show " + std::string(AdErrorCodeName(error.Code))); }
  void Rewarded(const Reward& reward) { Note("rewarded " + std::to_string(reward.Amount) + " " + reward.Type); }

 private:
  void Note(std::string word) {
    // Unlocked, so events must arrive on one thread at a time.
    Heard.push_back(std::move(word));
    Threads.push_back(std::this_thread::get_id());
  }
};

}  // namespace engine::test
