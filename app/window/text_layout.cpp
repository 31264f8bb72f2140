/*
 * Turns UTF-8 text into positioned glyph boxes in two passes. The first decodes the text, splits
 * it at newlines and, when wrapping, hands each paragraph to WrapParagraph, collecting lines with
 * their measured widths. The second places the block by its alignment and walks each line with a
 * pen that moves by glyph advances. Both passes use the same scale and the same advances, which
 * keeps measured widths and drawn positions in step.
 */
#include "app/window/text_layout.h"

#include <algorithm>

#include "app/window/utf8_decode.h"

namespace app::window {
namespace {

struct Line {
  std::u32string Text;
  float Width = 0.0f;
};

// A character the atlas lacks takes no room; the drawing loop skips it likewise, so alignment
// stays exact.
float Advance(const GlyphAtlas& atlas, char32_t c, float scale) {
  const GlyphInfo* g = atlas.Find(c);
  return g ? g->Advance * scale : 0.0f;
}

float Measure(const GlyphAtlas& atlas, const std::u32string& text, float scale) {
  float width = 0.0f;
  for (char32_t c : text) width += Advance(atlas, c, scale);
  return width;
}

// Greedy wrapping: words go on the line while they fit; spaces at a break are dropped.
void WrapParagraph(const GlyphAtlas& atlas, const std::u32string& paragraph, float scale, float maxWidth,
                   std::vector<Line>& out) {
  Line line;
  size_t i = 0;
  while (i < paragraph.size()) {
    size_t end = i;
    while (end < paragraph.size() && paragraph[end] != U' ') ++end;
    std::u32string word = paragraph.substr(i, end - i);
    float wordWidth = Measure(atlas, word, scale);
    float spaceWidth = line.Text.empty() ? 0.0f : Advance(atlas, U' ', scale);
    // With a limit of 100, a line of 60, a space of 5 and a word of 40 make 105, so the word
    // starts a new line and the space is not carried over.
    if (!line.Text.empty() && line.Width + spaceWidth + wordWidth > maxWidth) {
      out.push_back(line);
      line = {};
      spaceWidth = 0.0f;
    }
    if (line.Text.empty() && wordWidth > maxWidth) {
      // Too long for any line: break it between letters, at least one letter per line.
      for (char32_t c : word) {
        float w = Advance(atlas, c, scale);
        if (!line.Text.empty() && line.Width + w > maxWidth) {
          out.push_back(line);
          line = {};
        }
        line.Text.push_back(c);
        line.Width += w;
      }
    } else {
      if (!line.Text.empty()) line.Text.push_back(U' ');
      line.Text += word;
      line.Width += spaceWidth + wordWidth;
    }
    // A word broken between letters leaves its tail in `line`, so the next word can still join it.
    i = end;
    // Runs of spaces between words keep all but the one already counted.
    while (i < paragraph.size() && paragraph[i] == U' ') {
      if (i + 1 < paragraph.size() && paragraph[i + 1] == U' ' && !line.Text.empty()) {
        line.Text.push_back(U' ');
        line.Width += Advance(atlas, U' ', scale);
      }
      ++i;
    }
  }
  // Pushed even when empty, so a blank paragraph still takes up one line of height.
  out.push_back(line);
}

}  // namespace

TextLayout LayOutText(const GlyphAtlas& atlas, std::string_view utf8, const engine::Rect& rect, float pixelSize,
                      engine::TextAnchor alignment, bool wrap) {
  TextLayout layout;
  if (utf8.empty() || atlas.PixelSize <= 0.0f || pixelSize <= 0.0f) return layout;
  // An atlas made at 48 pixels and drawn at 24 gives 0.5, which converts every atlas metric below.
  const float scale = pixelSize / atlas.PixelSize;
  std::u32string text = DecodeUtf8(utf8);

  std::vector<Line> lines;
  size_t start = 0;
  // `<=` lets a text ending in a newline yield a last blank line: "a\n" gives two. It also
  // guarantees at least one line, which the `lines.size() - 1` below relies on.
  while (start <= text.size()) {
    size_t end = text.find(U'\n', start);
    if (end == std::u32string::npos) end = text.size();
    std::u32string paragraph = text.substr(start, end - start);
    // Windows line ends in a language file leave a carriage return that should not draw.
    if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.pop_back();
    if (wrap && rect.width > 0.0f) {
      WrapParagraph(atlas, paragraph, scale, rect.width, lines);
    } else {
      lines.push_back({paragraph, Measure(atlas, paragraph, scale)});
    }
    start = end + 1;
  }

  const float ascent = atlas.Ascent * scale;
  const float descent = atlas.Descent * scale;
  const float lineHeight = atlas.LineHeight() * scale;
  // Baselines are one line height apart, and only the outer lines add ascent and descent. Descent
  // is negative below the baseline: three lines with height 30, ascent 20 and descent -5 take 60 +
  // 25 = 85.
  const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + (ascent - descent);
  // Relies on the anchors being numbered row by row from upper left: 5 gives row 1, column 2,
  // middle right.
  const int a = static_cast<int>(alignment);
  const int row = a / 3;     // 0 upper, 1 middle, 2 lower
  const int column = a % 3;  // 0 left, 1 centre, 2 right
  float top = rect.y + rect.height;
  // A block of 40 in a rectangle from 0 to 100 gets its top at 70 and so spans 30 to 70.
  if (row == 1) top = rect.y + (rect.height + blockHeight) * 0.5f;
  if (row == 2) top = rect.y + blockHeight;

  layout.LineCount = static_cast<int>(lines.size());
  float minX = rect.x + rect.width, maxX = rect.x;
  float baseline = top - ascent;
  for (const Line& line : lines) {
    float x = rect.x;
    if (column == 1) x = rect.x + (rect.width - line.Width) * 0.5f;
    if (column == 2) x = rect.x + rect.width - line.Width;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x + line.Width);
    for (char32_t c : line.Text) {
      const GlyphInfo* g = atlas.Find(c);
      if (!g) continue;
      // Glyphs with an empty box, such as spaces, add no quad but still move the pen below.
      if (g->Right > g->Left && g->Top > g->Bottom) {
        GlyphQuad q;
        q.Box = {x + g->Left * scale, baseline + g->Bottom * scale, (g->Right - g->Left) * scale,
                 (g->Top - g->Bottom) * scale};
        q.U0 = g->U0, q.V0 = g->V0, q.U1 = g->U1, q.V1 = g->V1;
        layout.Quads.push_back(q);
      }
      x += g->Advance * scale;
    }
    baseline -= lineHeight;
  }
  layout.Bounds = {minX, top - blockHeight, std::max(0.0f, maxX - minX), blockHeight};
  return layout;
}

}  // namespace app::window
