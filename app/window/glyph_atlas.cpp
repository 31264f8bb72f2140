#include "app/window/glyph_atlas.h"

namespace app::window {

const GlyphInfo* GlyphAtlas::Find(char32_t codepoint) const {
  if (auto it = Glyphs.find(codepoint); it != Glyphs.end()) return &it->second;
  // A no-break space is a space to the eye.
  if (codepoint == 0x00A0) return Find(U' ');
  if (auto it = Glyphs.find(U'?'); it != Glyphs.end()) return &it->second;
  return nullptr;
}

}  // namespace app::window
