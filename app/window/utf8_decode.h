#pragma once
// UTF-8 text (scene files, language files) to code points for drawing. A malformed sequence —
// a stray continuation byte, a cut-off sequence, an overlong form, a surrogate or a value past
// U+10FFFF — becomes one U+FFFD and decoding goes on, so a damaged string still shows.
#include <string>
#include <string_view>

namespace app::window {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

std::u32string DecodeUtf8(std::string_view text);

}  // namespace app::window
