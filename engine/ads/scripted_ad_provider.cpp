/*
 * Records each request the SDK makes and answers only when the script calls one of the finish,
 * fail or report methods. Requests go into the call log under the mutex, with created and
 * destroyed ads noted beside it, and the query methods read those lists under the same lock.
 * Answers travel separately, through the attached sink.
 */
#include "engine/ads/scripted_ad_provider.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace engine {

// The copy is made under the lock, so the caller can walk it while new calls are being recorded.
std::vector<ScriptedAdProvider::Call> ScriptedAdProvider::Calls() const {
  std::lock_guard lock(_mutex);
  return _calls;
}

size_t ScriptedAdProvider::CountCalls(CallKind kind, AdFormat format) const {
  std::lock_guard lock(_mutex);
  return static_cast<size_t>(std::count_if(_calls.begin(), _calls.end(), [&](const Call& call) {
    // Consent belongs to no format, so its calls are counted whatever format is asked for.
    return call.Kind == kind && (kind == CallKind::Consent || call.Format == format);
  }));
}

// Searches from the newest creation back. Destroying an ad does not remove its slot, so the result
// may be an ad that is no longer alive.
AdId ScriptedAdProvider::LatestAd(AdFormat format) const {
  std::lock_guard lock(_mutex);
  for (auto it = _created.rbegin(); it != _created.rend(); ++it) {
    if (it->Format == format) return it->Ad;
  }
  return NO_AD;
}

// An id that was never created is not alive either.
bool ScriptedAdProvider::IsAlive(AdId ad) const {
  std::lock_guard lock(_mutex);
  const bool created = std::any_of(_created.begin(), _created.end(), [ad](const AdSlot& s) { return s.Ad == ad; });
  return created && std::find(_destroyed.begin(), _destroyed.end(), ad) == _destroyed.end();
}

// The latest choice wins; nullopt means consent was never set, which differs from a refusal.
std::optional<bool> ScriptedAdProvider::Consent() const {
  std::lock_guard lock(_mutex);
  for (auto it = _calls.rbegin(); it != _calls.rend(); ++it) {
    if (it->Kind == CallKind::Consent) return it->Consent;
  }
  return std::nullopt;
}

// The scripted answers do not check that a request came first, so a script can also send events
// that do not fit the ad's state.
void ScriptedAdProvider::FinishLoad(AdId ad) { Post(AdEvent{ad, AdEventKind::Loaded, {}, {}}); }
void ScriptedAdProvider::FailLoad(AdId ad, AdError error) {
  Post(AdEvent{ad, AdEventKind::FailedToLoad, std::move(error), {}});
}
void ScriptedAdProvider::ReportShown(AdId ad) { Post(AdEvent{ad, AdEventKind::Shown, {}, {}}); }
void ScriptedAdProvider::FailShow(AdId ad, AdError error) {
  Post(AdEvent{ad, AdEventKind::FailedToShow, std::move(error), {}});
}
void ScriptedAdProvider::ReportRewarded(AdId ad, Reward reward) {
  Post(AdEvent{ad, AdEventKind::Rewarded, {}, std::move(reward)});
}
void ScriptedAdProvider::ReportDismissed(AdId ad) { Post(AdEvent{ad, AdEventKind::Dismissed, {}, {}}); }

void ScriptedAdProvider::Post(AdEvent event) {
  AdEventSink* sink = _sink.load();
  assert(sink && "a scripted answer needs the provider to be owned by an AdsSdk");
  // Where asserts are compiled out, an answer without a sink is dropped. The mutex is not held
  // while posting.
  if (sink) sink->Post(std::move(event));
}

void ScriptedAdProvider::SetUserConsent(bool consent) {
  std::lock_guard lock(_mutex);
  // Interstitial only fills the format field here; CountCalls does not look at it for consent.
  _calls.push_back(Call{CallKind::Consent, NO_AD, AdFormat::Interstitial, {}, consent});
}

void ScriptedAdProvider::Create(const AdSlot& slot) {
  std::lock_guard lock(_mutex);
  _created.push_back(slot);
  _calls.push_back(Call{CallKind::Create, slot.Ad, slot.Format, slot.BlockId, false});
}

void ScriptedAdProvider::Record(CallKind kind, AdId ad) {
  std::lock_guard lock(_mutex);
  // An id with no created slot is still recorded, with this filler format and an empty block
  // identifier.
  Call call{kind, ad, AdFormat::Interstitial, {}, false};
  for (const AdSlot& slot : _created) {
    if (slot.Ad == ad) {
      call.Format = slot.Format;
      call.BlockId = slot.BlockId;
    }
  }
  // Both lists change under one lock, so a reader cannot see the Destroy call while IsAlive still
  // says true.
  if (kind == CallKind::Destroy) _destroyed.push_back(ad);
  _calls.push_back(std::move(call));
}

void ScriptedAdProvider::Load(AdId ad, const AdRequest& /*request*/) { Record(CallKind::Load, ad); }
void ScriptedAdProvider::Show(AdId ad) { Record(CallKind::Show, ad); }
void ScriptedAdProvider::Hide(AdId ad) { Record(CallKind::Hide, ad); }
void ScriptedAdProvider::Destroy(AdId ad) { Record(CallKind::Destroy, ad); }

}  // namespace engine
