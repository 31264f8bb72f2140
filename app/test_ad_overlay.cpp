/*
 * Builds the test ads from ordinary interface objects and keeps them in step with the test
 * network. Build creates everything once, hidden, and OnBeforeRender then copies the network's
 * state to the objects every frame. Control goes back the other way through the close button,
 * which only tells the network to close; the sheet disappears when the network no longer reports
 * an ad. The overlay itself therefore holds no ad state.
 */
#include "app/test_ad_overlay.h"

#include <cmath>
#include <string>

#include "engine/ads/ads_system.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace app {
namespace {

// Equal anchors pin the rectangle to one point and make size its real size. Anchors {0, 0} and {1,
// 1} with a zero size stretch it over the whole parent.
engine::RectTransform* Place(engine::SceneObject& o, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                             engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) {
  auto* rt = o.AddComponent<engine::RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return rt;
}

// Creates a centred label in a box 1400 wide and 1.6 times the font size high, so size 72 gets a
// height of about 115.
engine::Text* Label(engine::Engine& engine, engine::SceneObject& parent, const std::string& name, const std::string& text,
                    float size, engine::Vector2 anchor, engine::Vector2 position) {
  engine::SceneObject* o = engine.CreateObject(name, &parent);
  Place(*o, anchor, anchor, {0.5f, 0.5f}, position, {1400, size * 1.6f});
  auto* t = o->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  // Text must not take the pointer, or the "X" label would cover the close button it lies on.
  t->raycastTarget = false;
  return t;
}

}  // namespace

TestAdOverlay::TestAdOverlay(engine::Engine& engine, engine::AdsSystem& ads) : _engine(engine), _ads(ads) {}

void TestAdOverlay::Build() {
  engine::Engine& e = _engine;
  engine::SceneObject* root = e.CreateObject("TestAdOverlay");
  // Keeping the root is enough for the ad and the banner, which are its children.
  e.DontDestroyOnLoad(root);
  root->AddComponent<engine::Canvas>()->sortOrder = SORT_ORDER;
  root->AddComponent<engine::RectTransform>();

  // The full-screen ad: a dark sheet that also keeps the pointer from the game below.
  engine::SceneObject* ad = e.CreateObject("ad", root);
  Place(*ad, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ad->AddComponent<engine::Image>()->color = {0.08f, 0.09f, 0.12f, 0.97f};
  Label(e, *ad, "title", "Test ad", 72, {0.5f, 0.6f}, {0, 0})->color = {0.95f, 0.85f, 0.4f, 1.0f};
  Label(e, *ad, "subtitle", "An advertisement of the local test network would show here.", 32, {0.5f, 0.5f}, {0, 0});
  _countdown = Label(e, *ad, "countdown", "", 28, {0.5f, 0.42f}, {0, 0});
  engine::SceneObject* close = e.CreateObject("close", ad);
  // Anchor and pivot are both the top right corner, so the 120 by 120 button sits 40 units in from
  // the top and right edges.
  Place(*close, {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {120, 120});
  close->AddComponent<engine::Image>()->color = {0.85f, 0.85f, 0.85f, 1.0f};
  auto* button = close->AddComponent<engine::Button>();
  button->clicked.Subscribe(this, 1, [this] { Close(); });
  Label(e, *close, "x", "X", 64, {0.5f, 0.5f}, {0, 0})->color = {0.1f, 0.1f, 0.1f, 1.0f};
  // Starts hidden; OnBeforeRender shows it once the network has an ad.
  ad->SetActive(false);
  _ad = ad;
  _close = close;

  // The banner: 320 × 50 at the bottom centre.
  engine::SceneObject* banner = e.CreateObject("banner", root);
  Place(*banner, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {320, 50});
  banner->AddComponent<engine::Image>()->color = {0.9f, 0.9f, 0.85f, 1.0f};
  Label(e, *banner, "label", "Test banner", 24, {0.5f, 0.5f}, {0, 0})->color = {0.1f, 0.1f, 0.1f, 1.0f};
  banner->SetActive(false);
  _banner = banner;
}

void TestAdOverlay::OnBeforeRender(float) {
  engine::TestAdNetwork* network = _ads.FindTestNetwork();
  // Nothing to mirror with another ads provider, or before Build has set the references.
  if (!network || !_ad) return;
  engine::TestAdScreen screen = network->Screen();
  bool showing = network->IsShowing();
  // The active state is compared first, so objects are switched only when something changes and
  // not on every frame.
  if (_ad->ActiveSelf() != showing) _ad->SetActive(showing);
  if (_close && _close->ActiveSelf() != (showing && screen.CloseButtonVisible)) _close->SetActive(showing && screen.CloseButtonVisible);
  if (_countdown) {
    // Rounded up, so 2.1 seconds left reads "3 s" and the text does not reach 0 while there is
    // still time to wait. Once the button is visible the text is empty.
    _countdown->text = showing && !screen.CloseButtonVisible
                           ? "You can close it in " + std::to_string(static_cast<int>(std::ceil(screen.SecondsUntilCloseButton))) + " s"
                           : std::string();
  }
  // A full-screen ad hides the banner, which returns afterwards if the network still lists one.
  bool banner = !network->VisibleBanners().empty() && !showing;
  if (_banner && _banner->ActiveSelf() != banner) _banner->SetActive(banner);
}

void TestAdOverlay::Close() {
  if (engine::TestAdNetwork* network = _ads.FindTestNetwork()) network->Close();
}

}  // namespace app
