/*
 * Registers the six component types of this folder, after making sure of the base that the two ad
 * controllers name. That base is added only when the registry lacks it, so registering the flow
 * folder first does not add it twice.
 */
#include "ads/register.h"

#include "ads/ad_controller.h"
#include "ads/ad_data.h"
#include "ads/banner_controller.h"
#include "ads/interstitial_controller.h"
#include "ads/link_policy.h"
#include "ads/replaser_name_policy.h"
#include "flow/personalized_ad.h"

#include <typeindex>

void RegisterAdsComponents(engine::ComponentRegistry& registry) {
  // The controllers copy their base's fields and methods when they register.
  if (!registry.Find(std::type_index(typeid(PersonalizedAd)))) PersonalizedAd::Register(registry);
  AdData::Register(registry);
  LinkPolicy::Register(registry);
  ReplaserNamePolicy::Register(registry);
  AdController::Register(registry);
  BannerController::Register(registry);
  InterstitialController::Register(registry);
}
