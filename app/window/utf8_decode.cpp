/*
 * Decodes in one forward pass: the lead byte sets the length and the smallest allowed value,
 * continuation bytes add six bits each, and the result is checked before it is stored.
 */
#include "app/window/utf8_decode.h"

namespace app::window {

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      // The minimum exposes overlong forms: C0 AF decodes to 0x2F, below 0x80, and is replaced.
      length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
      out.push_back(REPLACEMENT_CHARACTER);
      ++i;
      continue;
    }
    int used = 1;
    for (; used < length && i + static_cast<size_t>(used) < text.size(); ++used) {
      const unsigned char next = static_cast<unsigned char>(text[i + static_cast<size_t>(used)]);
      if ((next & 0xC0) != 0x80) break;
      value = (value << 6) | (next & 0x3F);
    }
    // A cut-off sequence consumes only the bytes that belonged to it; the next lead byte starts afresh.
    if (used < length || value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
      out.push_back(REPLACEMENT_CHARACTER);
    } else {
      out.push_back(value);
    }
    // At least one byte is consumed, so the loop ends. E2 82 41 uses two bytes for one
    // replacement, then reads 41 as "A".
    i += static_cast<size_t>(used);
  }
  return out;
}

}  // namespace app::window
