#pragma once
// The 8x14 code page 437 font of the text grid, and the code page's
// characters as Unicode.

#include "platform/font_data.h"

#include <cstdint>

namespace velmora {

// The 14 rows of the glyph of a code page 437 code; bit 7 is the leftmost
// pixel.
inline const uint8_t* glyphRows(uint8_t code) {
    return fontGlyphs[code];
}

// The same 14 rows as eight pixels each (bit 7 first), one byte per pixel:
// 0xFF where lit, 0 where dark.
inline const uint64_t* glyphPixelRows(uint8_t code) {
    return fontGlyphPixels[code];
}

// The Unicode code point that code page 437 code stands for as a graphic
// character (the control range 1..31 and 127 as their graphic symbols; 0 and
// 255 as a blank).
char32_t cp437ToUnicode(uint8_t code);

// The code page 437 code of a Unicode code point, or -1 if it has none.
int unicodeToCp437(char32_t codePoint);

} // namespace velmora
