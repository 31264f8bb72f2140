#pragma once
// GlyphAtlas: the glyphs of one font at one pixel size, packed into a single-channel bitmap
// (rows top first, as uploaded to a texture). Covers Latin (with Latin-1 and Extended-A),
// Cyrillic, the common punctuation and a few symbols; anything else draws as '?'.
#include <string>
#include <unordered_map>
#include <vector>

namespace app::window {

struct GlyphInfo {
  // The glyph's box from the pen on the baseline, pixels at the atlas size, y up.
  float Left = 0.0f, Bottom = 0.0f, Right = 0.0f, Top = 0.0f;
  // Texture coordinates; V0 belongs to Top.
  float U0 = 0.0f, V0 = 0.0f, U1 = 0.0f, V1 = 0.0f;
  float Advance = 0.0f;  // pixels to the next pen position
};

struct GlyphAtlas {
  float PixelSize = 0.0f;  // ascent − descent in pixels
  float Ascent = 0.0f;     // pixels above the baseline
  float Descent = 0.0f;    // pixels below the baseline, negative
  float LineGap = 0.0f;
  int Width = 0;
  int Height = 0;
  std::vector<unsigned char> Bitmap;
  std::unordered_map<char32_t, GlyphInfo> Glyphs;

  // The glyph for a code point, '?' for one the atlas lacks; nullptr only for an empty atlas.
  const GlyphInfo* Find(char32_t codepoint) const;
  float LineHeight() const { return Ascent - Descent + LineGap; }
};

}  // namespace app::window
