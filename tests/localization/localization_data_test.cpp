// Reading a language file: the items as written, and the files that cannot be used.
#include <gtest/gtest.h>

#include "localization/localization_data.h"

namespace {

TEST(LocalizationDataTest, ItemsAreReadInFileOrderWithTheirTextsExactlyAsWritten) {
  std::vector<std::string> problems;
  auto data = LocalizationData::Read(
      R"({"items": [{"key": "b", "value": "  two\nlines  "}, {"key": "a", "value": "Играть"}, {"key": "c", "value": ""}]})",
      "RU.json", problems);
  ASSERT_TRUE(data);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(data->items.size(), 3u);
  EXPECT_EQ(data->items[0].key, "b");
  // In the raw string above, \n is a JSON escape that the reader turns into a real line break; the
  // blanks at both ends must survive.
  EXPECT_EQ(data->items[0].value, "  two\nlines  ");
  EXPECT_EQ(data->items[1].value, "Играть");
  EXPECT_EQ(data->items[2].value, "");
}

TEST(LocalizationDataTest, UnusableFilesAreRefusedWithAProblemNamingTheFile) {
  // In turn: no text, a cut-off object, an array as root, no items, items that are not an array,
  // and a bare string.
  for (const char* text : {"", "{\"items\": [", "[]", "{}", R"({"items": {"key": "a"}})", "\"items\""}) {
    std::vector<std::string> problems;
    EXPECT_FALSE(LocalizationData::Read(text, "DE.json", problems)) << text;
    // Must stop the test, since front() on an empty vector is undefined.
    ASSERT_FALSE(problems.empty()) << text;
    EXPECT_NE(problems.front().find("DE.json"), std::string::npos) << problems.front();
  }
}

TEST(LocalizationDataTest, MalformedItemsAreLeftOutAndReported) {
  std::vector<std::string> problems;
  auto data = LocalizationData::Read(
      R"({"items": [{"key": "ok", "value": "Fine"}, {"key": "n", "value": 3}, "text", {"value": "no key"},
                   {"key": "twice", "value": "first", "value": "second"}]})",
      "EN.json", problems);
  ASSERT_TRUE(data);
  ASSERT_EQ(data->items.size(), 2u);
  EXPECT_EQ(data->items[0].key, "ok");
  // The item with the repeated member is reported but still kept.
  EXPECT_EQ(data->items[1].key, "twice");
  // Three left-out items and the member written twice.
  ASSERT_EQ(problems.size(), 4u);
  // Searches all the problems, so the test does not depend on their order.
  auto mentioned = [&](const std::string& part) {
    for (const std::string& p : problems) {
      if (p.find(part) != std::string::npos) return true;
    }
    return false;
  };
  // Indexes count from zero in the file: 1 has a number as its value, 2 is a bare string, 3 has no
  // key.
  EXPECT_TRUE(mentioned("items[1]"));
  EXPECT_TRUE(mentioned("items[2]"));
  EXPECT_TRUE(mentioned("items[3]"));
  EXPECT_TRUE(mentioned("'value' is written twice"));
}

}  // namespace
