#pragma once
// TextLayout: where each glyph of a text goes inside its rectangle — explicit line breaks,
// word wrapping at the rectangle's width (a word longer than a line is broken between letters),
// and the nine alignments. Pixels, origin bottom left, y up. Text that does not fit spills out
// of the rectangle rather than being cut, so nothing the player must read silently vanishes.
#include <string_view>
#include <vector>

#include "app/window/glyph_atlas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace app::window {

struct GlyphQuad {
  engine::Rect Box;  // pixels
  float U0 = 0.0f, V0 = 0.0f, U1 = 0.0f, V1 = 0.0f;  // V0 at the top of the box
};

struct TextLayout {
  std::vector<GlyphQuad> Quads;  // visible glyphs only (spaces take room but draw nothing)
  int LineCount = 0;
  engine::Rect Bounds;  // the lines' extent: advance widths by the line height
};

// pixelSize: the height the text is drawn at (> 0); the atlas is scaled to it.
TextLayout LayOutText(const GlyphAtlas& atlas, std::string_view utf8, const engine::Rect& rect, float pixelSize,
                      engine::TextAnchor alignment, bool wrap);

}  // namespace app::window
