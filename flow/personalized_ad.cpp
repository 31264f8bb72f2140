/*
 * Answers consent questions from two places: the stored setting, and a session cache in DataStatic
 * that is shared by all instances. ShowedGdprWindow reads the store on each call, while
 * ShowPersonalizedAd goes to the store only until the cache holds an answer. SetAdRequest combines
 * both into the one flag the SDK receives.
 */
#include "flow/personalized_ad.h"

#include "engine/ads/ads_sdk.h"
#include "engine/platform/application.h"
#include "engine/platform/stored_settings.h"
#include "flow/data_static.h"

void PersonalizedAd::Register(engine::ComponentRegistry& registry) {
  registry.Add<PersonalizedAd>("PersonalizedAd")
      .Method("SetAdRequest", &PersonalizedAd::SetAdRequest)
      .Getter("ShowedGdprWindow", [](const PersonalizedAd& ad) { return engine::Value(ad.ShowedGdprWindow()); });
}

bool PersonalizedAd::ShowedGdprWindow() const {
  int answer = engine::StoredSettings::Current().GetInt(DataStatic::AdSettingRevelent,
                                                         DataStatic::RelevantAdStatusNotValue);
  return answer != DataStatic::RelevantAdStatusNotValue;
}

bool PersonalizedAd::ShowPersonalizedAd() const {
  // Once the cache holds an answer, a later change of the stored setting has no effect here unless
  // the cache is changed as well.
  if (DataStatic::CurrentSessionAdRelevantState == DataStatic::RelevantAdStatusNotValue) {
    DataStatic::CurrentSessionAdRelevantState = engine::StoredSettings::Current().GetInt(
        DataStatic::AdSettingRevelent, DataStatic::RelevantAdStatusNotValue);
  }
  return DataStatic::CurrentSessionAdRelevantState == DataStatic::RelevantAdValue;
}

void PersonalizedAd::SetAdRequest() {
  engine::AdsSdk* sdk = engine::AdsSdk::Current();
  if (!sdk) return;
  // With no stored answer the first test fails, so the cache is not consulted and the SDK is told
  // false.
  bool consent = ShowedGdprWindow() && ShowPersonalizedAd();
  sdk->SetUserConsent(consent);
}

bool PersonalizedAd::IsConnectedNetwork() const {
  return engine::Application::Current().InternetReachability() != engine::NetworkReachability::NotReachable;
}
