// The consent queries over the stored "Ad" answer and what reaches the SDK.
#include <gtest/gtest.h>

#include "flow/personalized_ad.h"
#include "tests/flow/flow_test_world.h"

namespace {

using flow_test::FlowTestWorld;

struct ConsentCase {
  std::optional<int> stored;  // none: the key is absent
  bool answered;
  bool consent;
};

TEST(PersonalizedAdTest, StoredAnswerDecidesWhetherItWasAskedAndWhatTheSdkIsTold) {
  const ConsentCase cases[] = {
      {std::nullopt, false, false}, {-1, false, false}, {0, true, true}, {1, true, false}, {7, true, false},
  };
  for (const ConsentCase& c : cases) {
    FlowTestWorld world;
    if (c.stored) world.settings->SetInt("Ad", *c.stored);
    auto* ad = world.engine->CreateObject("Ad")->AddComponent<PersonalizedAd>();
    EXPECT_EQ(ad->ShowedGdprWindow(), c.answered) << c.stored.value_or(-99);
    ad->SetAdRequest();
    EXPECT_EQ(world.ConsentCalls(), std::vector<bool>{c.consent}) << c.stored.value_or(-99);
  }
}

TEST(PersonalizedAdTest, SessionCacheHoldsAnAnswerButAnUnansweredQuestionIsReadAgain) {
  FlowTestWorld world;
  auto* ad = world.engine->CreateObject("Ad")->AddComponent<PersonalizedAd>();
  EXPECT_FALSE(ad->ShowPersonalizedAd());
  EXPECT_EQ(DataStatic::CurrentSessionAdRelevantState, -1);
  world.settings->SetInt("Ad", 0);
  EXPECT_TRUE(ad->ShowPersonalizedAd());
  EXPECT_EQ(DataStatic::CurrentSessionAdRelevantState, 0);
  // Read once per run: a later change of the stored answer is not seen.
  world.settings->SetInt("Ad", 1);
  EXPECT_TRUE(ad->ShowPersonalizedAd());
}

}  // namespace
