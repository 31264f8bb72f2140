/*
 * Simulates an ad network on a clock that moves only in Advance. Load decides the outcome at once
 * and stores it with a deadline; Advance later posts it through the attached sink and makes the
 * unit Ready or Idle. Show consumes a Ready full-screen ad and puts it in the single screen slot,
 * which Close or Destroy empties. Banners skip that slot and are listed while they are both loaded
 * and flagged visible. The sink must be attached before anything is posted.
 */
#include "engine/ads/test_ad_network.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// Frame times add up in floating point; a deadline this close counts as reached.
constexpr double TIME_TOLERANCE = 1e-6;

bool IsFullScreen(AdFormat format) { return format != AdFormat::Banner; }

}  // namespace

// The generator is seeded from the member, not from the parameter, which has been moved from by
// then. This relies on _settings being declared before _random.
TestAdNetwork::TestAdNetwork(AdBlockIds blocks, TestAdNetworkSettings settings)
    : _blocks(std::move(blocks)), _settings(std::move(settings)), _random(_settings.Seed) {
  LogInfo("ads: test network mode " + std::string(TestAdModeName(_settings.Mode)));
}

// Loads already waiting keep the outcome and deadline stored when they were requested.
void TestAdNetwork::SetMode(TestAdMode mode) {
  _settings.Mode = mode;
  LogInfo("ads: test network mode " + std::string(TestAdModeName(mode)));
}

void TestAdNetwork::Post(AdEvent event) {
  assert(_sink && "the test network posts only once the SDK attached it");
  _sink->Post(std::move(event));
}

void TestAdNetwork::Create(const AdSlot& slot) {
  Unit unit;
  unit.Slot = slot;
  // Creating an id again replaces its unit, so a pending load or loaded state is lost.
  _units[slot.Ad] = std::move(unit);
}

bool TestAdNetwork::DrawFill() {
  // The two extremes return without drawing, so they leave the random sequence where it was. In
  // between, a rate of 0.25 fills when the draw is below 0.25, that is, for 24-bit values under
  // 4194304.
  if (_settings.FillRate >= 1.0) return true;
  if (_settings.FillRate <= 0.0) return false;
  // 24 random bits give an even draw in [0, 1) that is the same on every standard library.
  const double draw = static_cast<double>(_random() >> 8) / 16777216.0;
  return draw < _settings.FillRate;
}

// Returns the error to report, or none for a fill, and sets the latency in either case. The block
// check comes before the mode, so a wrong block is refused even in fill mode.
std::optional<AdError> TestAdNetwork::DecideLoad(const AdSlot& slot, double& latency) {
  latency = _settings.LoadLatencySeconds;
  const std::string& served = _blocks.For(slot.Format);
  const std::string format(AdFormatName(slot.Format));
  if (served.empty() || slot.BlockId != served) {
    // With no latency the deadline is the current time, so the refusal goes out in the next
    // Advance, even one of zero seconds.
    latency = 0.0;
    return AdError{AdErrorCode::InvalidRequest,
                   "unknown " + format + " block \"" + slot.BlockId + "\"; the test network serves " +
                       (served.empty() ? std::string("none") : "\"" + served + "\"") + " (blocks." + format +
                       " in ads.json)"};
  }
  switch (_settings.Mode) {
    case TestAdMode::Fill:
      if (DrawFill()) return std::nullopt;
      return AdError{AdErrorCode::NoFill, "the test network had no ad at this fill rate"};
    case TestAdMode::NoFill:
      return AdError{AdErrorCode::NoFill, "the test network is in nofill mode"};
    case TestAdMode::Fail:
      if (!_settings.FailLoads) return std::nullopt;
      return AdError{_settings.FailureCode, "the test network is in fail mode"};
    case TestAdMode::Slow:
      latency = _settings.SlowLoadLatencySeconds;
      return std::nullopt;
  }
  return std::nullopt;
}

void TestAdNetwork::Load(AdId ad, const AdRequest& /*request*/) {
  auto it = _units.find(ad);
  if (it == _units.end()) return;
  Unit& unit = it->second;
  double latency = 0.0;
  // Loading again before the answer overwrites outcome and deadline, so one answer is posted,
  // timed from the latest call. Consent is captured here too; changing it later does not affect
  // this ad.
  unit.Outcome = DecideLoad(unit.Slot, latency);
  unit.Stage = Phase::Loading;
  unit.DueTime = _now + latency;
  unit.Personalised = _consent;
}

void TestAdNetwork::Advance(double unscaledSeconds) {
  // A negative step counts as zero, so the clock never runs backwards.
  _now += std::max(0.0, unscaledSeconds);
  // Answers go out in the order of their deadlines, ties in the order the ads were made.
  std::vector<std::pair<double, AdId>> due;
  for (const auto& [id, unit] : _units) {
    if (unit.Stage == Phase::Loading && unit.DueTime <= _now + TIME_TOLERANCE) due.emplace_back(unit.DueTime, id);
  }
  std::sort(due.begin(), due.end());
  for (const auto& [time, id] : due) {
    Unit& unit = _units.at(id);
    if (unit.Outcome) {
      unit.Stage = Phase::Idle;
      Post(AdEvent{id, AdEventKind::FailedToLoad, *unit.Outcome, {}});
    } else {
      unit.Stage = Phase::Ready;
      Post(AdEvent{id, AdEventKind::Loaded, {}, {}});
    }
  }
}

void TestAdNetwork::Show(AdId ad) {
  auto it = _units.find(ad);
  if (it == _units.end()) return;
  Unit& unit = it->second;
  if (!IsFullScreen(unit.Slot.Format)) {
    // The flag is set whatever the load stage, so a banner shown before it has loaded appears once
    // its load fills.
    unit.Visible = true;
    return;
  }
  if (_screen) {
    Post(AdEvent{ad, AdEventKind::FailedToShow, {AdErrorCode::AlreadyShowing, "another test ad is on screen"}, {}});
    return;
  }
  if (unit.Stage != Phase::Ready) {
    Post(AdEvent{ad, AdEventKind::FailedToShow, {AdErrorCode::NotLoaded, "the test ad is not loaded"}, {}});
    return;
  }
  // Consumed before the fail-mode check, so an ad that fails to show there also needs a new load
  // before it can be shown.
  unit.Stage = Phase::Consumed;
  if (_settings.Mode == TestAdMode::Fail && _settings.FailShows) {
    Post(AdEvent{ad, AdEventKind::FailedToShow, {_settings.FailureCode, "the test network is in fail mode"}, {}});
    return;
  }
  _screen = OnScreen{ad, _now};
  Post(AdEvent{ad, AdEventKind::Shown, {}, {}});
}

void TestAdNetwork::Hide(AdId ad) {
  auto it = _units.find(ad);
  if (it != _units.end()) it->second.Visible = false;
}

void TestAdNetwork::Destroy(AdId ad) {
  // A destroyed ad leaves the screen without a word: nobody is left to hear about it.
  if (_screen && _screen->Ad == ad) _screen.reset();
  // A load still waiting goes with the unit and is never answered. The screen was cleared first
  // because Screen looks up the shown ad's unit and expects to find it.
  _units.erase(ad);
}

TestAdScreen TestAdNetwork::Screen() const {
  TestAdScreen screen;
  if (!_screen) return screen;
  const Unit& unit = _units.at(_screen->Ad);
  screen.Ad = _screen->Ad;
  screen.Format = unit.Slot.Format;
  screen.BlockId = unit.Slot.BlockId;
  screen.SecondsShown = _now - _screen->ShownAt;
  screen.SecondsUntilCloseButton = std::max(0.0, _settings.CloseButtonDelaySeconds - screen.SecondsShown);
  // Snapping the remainder to exactly zero makes the equality tests here and in Close reliable.
  // With a 3 s delay, 2.9999995 s on screen leaves 0.0000005 s, which counts as done.
  if (screen.SecondsUntilCloseButton <= TIME_TOLERANCE) screen.SecondsUntilCloseButton = 0.0;
  screen.CloseButtonVisible = screen.SecondsUntilCloseButton == 0.0;
  if (unit.Slot.Format == AdFormat::Rewarded) {
    screen.SecondsUntilReward = std::max(0.0, _settings.RewardWatchSeconds - screen.SecondsShown);
    if (screen.SecondsUntilReward <= TIME_TOLERANCE) screen.SecondsUntilReward = 0.0;
  }
  screen.Personalised = unit.Personalised;
  return screen;
}

bool TestAdNetwork::Close() {
  const TestAdScreen screen = Screen();
  if (screen.Ad == NO_AD || !screen.CloseButtonVisible) return false;
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.2f", screen.SecondsShown);
  LogInfo("ads: test ad closed after " + std::string(shown) + " s");
  // The format test matters because other formats keep SecondsUntilReward at its default of 0.
  // With the default settings, closing a rewarded ad after 4 s only dismisses it, since 1 s of
  // watching remains; after 5 s the reward is posted, then the dismissal.
  if (screen.Format == AdFormat::Rewarded && screen.SecondsUntilReward == 0.0) {
    Post(AdEvent{screen.Ad, AdEventKind::Rewarded, {}, _settings.Grant});
  }
  Post(AdEvent{screen.Ad, AdEventKind::Dismissed, {}, {}});
  _units.at(screen.Ad).Stage = Phase::Idle;
  _screen.reset();
  return true;
}

std::vector<TestBannerSlot> TestAdNetwork::VisibleBanners() const {
  std::vector<TestBannerSlot> banners;
  for (const auto& [id, unit] : _units) {
    // A banner being loaded again is not Ready, so it drops out of the list until that load fills.
    if (unit.Slot.Format != AdFormat::Banner || !unit.Visible || unit.Stage != Phase::Ready) continue;
    banners.push_back(TestBannerSlot{id, unit.Slot.BlockId, unit.Slot.Size, unit.Slot.Position, unit.Personalised});
  }
  return banners;
}

size_t TestAdNetwork::PendingLoads() const {
  return static_cast<size_t>(
      std::count_if(_units.begin(), _units.end(), [](const auto& entry) { return entry.second.Stage == Phase::Loading; }));
}

}  // namespace engine
