#pragma once
// The tables behind the text grid's font, written at build time by
// tools/fontgen into generated/font_data.cpp.

#include <cstdint>

namespace velmora {

inline constexpr int fontGlyphHeight = 14;

// The glyph of each code page 437 code: 14 rows, bit 7 the leftmost pixel.
extern const uint8_t fontGlyphs[256][fontGlyphHeight];

// The Unicode code point each code stands for as a graphic character; code 0
// is a blank (U+0020) and code 255 the no-break space.
extern const char32_t cp437Unicode[256];

} // namespace velmora
