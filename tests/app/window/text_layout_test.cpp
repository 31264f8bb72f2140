/*
 * Checks text layout with glyphs from a real font, and UTF-8 decoding on its own. The fixture
 * loads a font face and takes its atlas for size 32, which the layout tests pass to LayOutText
 * together with a rectangle and an anchor. They judge the returned quads, bounds and line count
 * against the rectangle with small tolerances, not against exact glyph positions, so they do not
 * depend on one font's metrics. The decoding test needs no font and stays outside the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/window/font_face.h"
#include "app/window/text_layout.h"
#include "app/window/ui_renderer.h"
#include "app/window/utf8_decode.h"

namespace {

using app::window::FontFace;
using app::window::GlyphAtlas;
using app::window::LayOutText;
using engine::Rect;
using engine::TextAnchor;

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error = "no DejaVu Sans found";
    for (const std::string& path : app::window::UiRenderer::FontCandidates(false)) {
      // A candidate that exists but does not load leaves face empty, and the loop goes on to the
      // next. The starting error text survives only if no load replaces it.
      if (std::filesystem::exists(path) && (face = FontFace::Load(path, error))) break;
    }
    // Stops before the atlas is taken from an empty face, and a fatal failure in SetUp also keeps
    // the test body from running.
    ASSERT_TRUE(face) << error;
    atlas = &face->AtlasFor(32);
  }
  std::unique_ptr<FontFace> face;
  // Not owned here; it points at what AtlasFor returned for the face above.
  const GlyphAtlas* atlas = nullptr;
};

TEST_F(TextLayoutTest, WrapsAtWordsInsideTheWidthAndOnlyWhenAsked) {
  const std::string text = "The door is locked. Find the key in the kitchen drawer before night falls.";
  const Rect rect{100, 100, 300, 400};
  auto wrapped = LayOutText(*atlas, text, rect, 32, TextAnchor::UpperLeft, true);
  EXPECT_GT(wrapped.LineCount, 2);
  // The rectangle spans x 100 to 400, so boxes may lie between 98 and 402. The slack is for glyphs
  // that reach a little past their pen position.
  for (const auto& q : wrapped.Quads) {
    EXPECT_GE(q.Box.x, rect.x - 2);
    EXPECT_LE(q.Box.x + q.Box.width, rect.x + rect.width + 2);
  }
  auto single = LayOutText(*atlas, text, rect, 32, TextAnchor::UpperLeft, false);
  EXPECT_EQ(single.LineCount, 1);
  EXPECT_GT(single.Bounds.width, rect.width);
}

TEST_F(TextLayoutTest, LineBreaksAndWindowsLineEndsStartNewLines) {
  auto layout = LayOutText(*atlas, "one\r\ntwo\nthree", {0, 0, 1000, 500}, 32, TextAnchor::UpperLeft, true);
  EXPECT_EQ(layout.LineCount, 3);
  // 3 + 3 + 5 letters make 11 quads; the line feeds add none either.
  EXPECT_EQ(layout.Quads.size(), 11u);  // the carriage return draws nothing
}

TEST_F(TextLayoutTest, AWordLongerThanTheLineBreaksBetweenLetters) {
  // With no space to wrap at, breaks can only fall between letters. The limit is the width of 120
  // plus the same slack of 2.
  auto layout = LayOutText(*atlas, "Hmmmmmmmmmmmmmmmmmmmmmmmm", {0, 0, 120, 500}, 32, TextAnchor::UpperLeft, true);
  EXPECT_GT(layout.LineCount, 2);
  for (const auto& q : layout.Quads) EXPECT_LE(q.Box.x + q.Box.width, 122.0f);
}

TEST_F(TextLayoutTest, NineAlignmentsPlaceTheBlockInsideTheRectangle) {
  const Rect rect{50, 80, 600, 300};
  struct Case {
    TextAnchor Anchor;
    int Column;  // 0 left, 1 centre, 2 right
    int Row;     // 0 upper, 1 middle, 2 lower
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 1, 0}, {TextAnchor::UpperRight, 2, 0},
                        {TextAnchor::MiddleLeft, 0, 1},  {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
                        {TextAnchor::LowerLeft, 0, 2},   {TextAnchor::LowerCenter, 1, 2}, {TextAnchor::LowerRight, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Anchor));
    Rect b = LayOutText(*atlas, "Кухня", rect, 32, c.Anchor, true).Bounds;
    // The four gaps between block and rectangle, with y growing upwards, so the top gap is
    // measured from y + height.
    const float left = b.x - rect.x, right = rect.x + rect.width - (b.x + b.width);
    const float top = rect.y + rect.height - (b.y + b.height), bottom = b.y - rect.y;
    // Column and Row pick the amount that must be zero: the gap on the aligned side, or the
    // difference of both gaps when centred. A block 100 wide centred in 600 has 250 on both sides,
    // so 250 - 250 = 0. Moving it by d changes that difference by 2d, so centring is held to a
    // quarter of a unit.
    const float horizontal[3] = {left, left - right, right};
    const float vertical[3] = {top, top - bottom, bottom};
    EXPECT_NEAR(horizontal[c.Column], 0, 0.5f);
    EXPECT_NEAR(vertical[c.Row], 0, 0.5f);
  }
}

TEST_F(TextLayoutTest, CyrillicAndLatinHaveTheirOwnGlyphsAndOthersFallBackToAQuestionMark) {
  // Glyphs are compared by address: a character without its own glyph gets the very same entry as
  // the question mark.
  const auto* question = atlas->Find(U'?');
  ASSERT_NE(question, nullptr);
  for (char32_t c : {U'Ж', U'я', U'Ї', U'Ґ', U'ß', U'ñ', U'ç', U'€', U'—', U'…'}) {
    const auto* g = atlas->Find(c);
    ASSERT_NE(g, nullptr);
    EXPECT_NE(g, question) << static_cast<unsigned>(c);
  }
  EXPECT_EQ(atlas->Find(U'\u4E00'), question);
}

TEST_F(TextLayoutTest, DrawingLargerScalesTheLayout) {
  auto small = LayOutText(face->AtlasFor(20), "Settings", {0, 0, 2000, 500}, 20, TextAnchor::LowerLeft, false);
  auto large = LayOutText(face->AtlasFor(60), "Settings", {0, 0, 2000, 500}, 60, TextAnchor::LowerLeft, false);
  // 60 / 20 = 3, and the ratio may lie between 2.85 and 3.15.
  EXPECT_NEAR(large.Bounds.width / small.Bounds.width, 3.0f, 0.15f);
  EXPECT_NEAR(large.Bounds.height / small.Bounds.height, 3.0f, 0.15f);
}

// A malformed sequence gives one replacement however many bytes it has: the four bytes past
// U+10FFFF become a single one. A valid byte that cuts a sequence short is kept, as the z after E2
// 82 shows.
TEST(Utf8DecodeTest, DecodesValidTextAndReplacesEachMalformedSequence) {
  struct Case {
    const char* Name;
    std::string Bytes;
    std::u32string Expected;
  };
  const std::u32string R(1, app::window::REPLACEMENT_CHARACTER);
  // A hex escape takes in all hex digits that follow it, so a letter from a to f straight after
  // one would change the byte; z and ! end it.
  const Case cases[] = {
      {"ascii", "Day 1", U"Day 1"},
      {"cyrillic", "День", U"День"},
      {"four bytes", "\xF0\x9F\x94\x91", U"\U0001F511"},
      {"stray continuation", "a\x80z", U"a" + R + U"z"},
      {"cut off at the end", "ab\xD0", U"ab" + R},
      {"cut off before ascii", "\xE2\x82z", R + U"z"},
      {"overlong slash", "\xC0\xAF", R},
      {"surrogate", "\xED\xA0\x80", R},
      {"past U+10FFFF", "\xF4\x90\x80\x80", R},
      {"invalid lead", "\xFF!", R + U"!"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::window::DecodeUtf8(c.Bytes), c.Expected) << c.Name;
}

}  // namespace
