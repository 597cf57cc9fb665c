#pragma once
// The tables behind the text grid's font, written at build time by
// tools/fontgen into generated/font_data.cpp.

#include <bit>
#include <cstdint>

namespace velmora {

inline constexpr int fontGlyphHeight = 14;

// The glyph of each code page 437 code: 14 rows, bit 7 the leftmost pixel.
extern const uint8_t fontGlyphs[256][fontGlyphHeight];

// A glyph row as its eight pixels in screen order, one byte each: 0xFF
// where the pixel is lit, 0 where it is dark. Masked with the colour in
// every byte, the word is that row of a cell, written with one store.
constexpr uint64_t glyphRowPixels(uint8_t bits) {
    uint64_t pixels = 0;
    for (unsigned x = 0; x < 8; ++x) {
        if (((static_cast<unsigned>(bits) >> (7 - x)) & 1U) == 0) continue;
        // Pixel x is the x-th byte of the word in memory.
        const unsigned byte = std::endian::native == std::endian::little ? x : 7 - x;
        pixels |= uint64_t{0xFF} << (8 * byte);
    }
    return pixels;
}

// Every row of fontGlyphs through glyphRowPixels, worked out by the compiler.
extern const uint64_t fontGlyphPixels[256][fontGlyphHeight];

// The Unicode code point each code stands for as a graphic character; code 0
// is a blank (U+0020) and code 255 the no-break space.
extern const char32_t cp437Unicode[256];

} // namespace velmora
