#pragma once
// FontFace: a TrueType font (DejaVu Sans for the game: it covers Cyrillic) with its glyph
// atlases, baked on first use at a few fixed pixel sizes. A text is drawn from the smallest
// atlas at least as large as it needs, so it is only ever scaled down a little and stays sharp.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/window/glyph_atlas.h"

namespace app::window {

class FontFace {
 public:
  // Pixel sizes baked; texts larger than the largest scale that one up.
  static constexpr float ATLAS_SIZES[] = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128};

  // The font at `path`; nullptr with `error` naming the file when it cannot be read or parsed.
  static std::unique_ptr<FontFace> Load(const std::string& path, std::string& error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The atlas to draw text of `pixelSize` from (> 0).
  const GlyphAtlas& AtlasFor(float pixelSize);
  // Every atlas baked so far (the renderer mirrors them into textures).
  const std::map<float, std::unique_ptr<GlyphAtlas>>& Atlases() const { return _atlases; }
  const std::string& Path() const { return _path; }

 private:
  FontFace() = default;
  std::unique_ptr<GlyphAtlas> Bake(float pixelSize) const;

  std::string _path;
  std::vector<unsigned char> _data;
  struct Info;
  std::unique_ptr<Info> _info;
  std::map<float, std::unique_ptr<GlyphAtlas>> _atlases;
};

}  // namespace app::window
