/*
 * Reads a TrueType file into memory, has stb_truetype parse it and bakes glyph atlases from it on
 * demand. Load builds the face, AtlasFor picks one of the fixed sizes and looks it up in the
 * cache, and Bake rasterises the ranges below into a new atlas when that size is not there yet.
 * The parsed font points into the file's bytes and packing reads them again, so _data has to stay
 * unchanged while the face lives.
 */
#include "app/window/font_face.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace app::window {
namespace {

// A run of Count consecutive code points: {0x20, 95} covers 0x20 to 0x7E.
struct CodeRange {
  char32_t First;
  int Count;
};
// Latin with Latin-1 and Extended-A (German, Spanish, Portuguese, French), Cyrillic with the
// Ukrainian Ґ, dashes, quotes and the ellipsis, the euro and numero signs.
constexpr CodeRange RANGES[] = {{0x20, 95}, {0xA0, 96}, {0x100, 128}, {0x400, 96}, {0x490, 2},
                                {0x2010, 24}, {0x20AC, 1}, {0x2116, 1}};

}  // namespace

struct FontFace::Info {
  stbtt_fontinfo Font;
};

// Defined here because unique_ptr needs the complete Info to delete it.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "font " + path + " cannot be opened";
    return nullptr;
  }
  std::unique_ptr<FontFace> face(new FontFace());
  face->_path = path;
  face->_data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  face->_info = std::make_unique<Info>();
  // An empty file has no bytes to parse, so -1 sends it down the error path without a call into
  // stb_truetype.
  int offset = face->_data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->_data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face->_info->Font, face->_data.data(), offset)) {
    error = "font " + path + " is not a TrueType font";
    return nullptr;
  }
  return face;
}

// The sizes ascend, so the first one not below pixelSize is the smallest that fits: 21 gives 24,
// while 200 keeps the preset 128. A cached atlas is not replaced, so the reference holds while the
// face lives.
const GlyphAtlas& FontFace::AtlasFor(float pixelSize) {
  float size = ATLAS_SIZES[std::size(ATLAS_SIZES) - 1];
  for (float candidate : ATLAS_SIZES) {
    if (candidate >= pixelSize) {
      size = candidate;
      break;
    }
  }
  auto it = _atlases.find(size);
  if (it == _atlases.end()) it = _atlases.emplace(size, Bake(size)).first;
  return *it->second;
}

std::unique_ptr<GlyphAtlas> FontFace::Bake(float pixelSize) const {
  auto atlas = std::make_unique<GlyphAtlas>();
  atlas->PixelSize = pixelSize;
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&_info->Font, &ascent, &descent, &lineGap);
  // The scale makes ascent − descent equal pixelSize: font units 1900 and -500 at 24 px give 0.01,
  // so Ascent is 19 and Descent -5.
  const float scale = stbtt_ScaleForPixelHeight(&_info->Font, pixelSize);
  atlas->Ascent = static_cast<float>(ascent) * scale;
  atlas->Descent = static_cast<float>(descent) * scale;
  atlas->LineGap = static_cast<float>(lineGap) * scale;

  std::vector<std::vector<stbtt_packedchar>> packed(std::size(RANGES));
  std::vector<stbtt_pack_range> ranges(std::size(RANGES));
  for (size_t i = 0; i < std::size(RANGES); ++i) {
    // Sized before data() is taken; a later resize could leave the range pointing at freed memory.
    packed[i].resize(static_cast<size_t>(RANGES[i].Count));
    ranges[i] = {};
    ranges[i].font_size = pixelSize;
    ranges[i].first_unicode_codepoint_in_range = static_cast<int>(RANGES[i].First);
    ranges[i].num_chars = RANGES[i].Count;
    ranges[i].chardata_for_range = packed[i].data();
  }
  // Grow the bitmap until every glyph fits; about 500 glyphs need 512² at 32 px.
  for (int side = 256; side <= 4096; side *= 2) {
    atlas->Width = side;
    atlas->Height = side;
    // Each attempt starts from a cleared bitmap. Width and Height must match its side, because the
    // texture coordinates are divided by them.
    atlas->Bitmap.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, atlas->Bitmap.data(), side, side, 0, 1, nullptr)) continue;
    int ok = stbtt_PackFontRanges(&context, _data.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&context);
    if (ok) break;
  }
  for (size_t r = 0; r < std::size(RANGES); ++r) {
    for (int i = 0; i < RANGES[r].Count; ++i) {
      const char32_t codepoint = RANGES[r].First + static_cast<char32_t>(i);
      // Code points the font has no glyph for fall back to '?' instead of drawing a blank box.
      if (codepoint != U' ' && stbtt_FindGlyphIndex(&_info->Font, static_cast<int>(codepoint)) == 0) continue;
      float x = 0.0f, y = 0.0f;
      stbtt_aligned_quad q;
      // With x and y at zero the quad is relative to the pen, and the last 0 keeps fractional
      // positions instead of snapping to whole pixels.
      stbtt_GetPackedQuad(packed[r].data(), atlas->Width, atlas->Height, i, &x, &y, &q, 0);
      GlyphInfo g;
      g.Left = q.x0;
      g.Right = q.x1;
      // stb_truetype measures y downwards from the baseline.
      g.Top = -q.y0;
      g.Bottom = -q.y1;
      g.U0 = q.s0;
      g.V0 = q.t0;
      g.U1 = q.s1;
      g.V1 = q.t1;
      g.Advance = packed[r][static_cast<size_t>(i)].xadvance;
      atlas->Glyphs.emplace(codepoint, g);
    }
  }
  return atlas;
}

}  // namespace app::window
