/*
 * Renders the pixel screen into two files: a palette PNG copied row by row from the pixels, and
 * UTF-8 text recovered by matching each cell's pixels against the font. The text path runs from
 * writeTextDump through readScreenRow and readCellCharacter down to cellBits and sameGlyph, so the
 * dump shows what is drawn, not what was meant to be printed. The screen is only read here, and
 * both writers return false on failure.
 */
#include "platform/headless/screen_dumps.h"

#include "platform/font.h"
#include "platform/screen.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <vector>

namespace velmora {

namespace {

// Handles code points up to U+FFFF, in one to three bytes. U+00B7 takes the middle branch: 0xB7 >>
// 6 is 2, giving C2, and the low six bits give B7.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The lit pixels of a cell as 14 row bytes; false if they are not all of one
// colour.
bool cellBits(int row, int column, std::array<uint8_t, cellHeight>& bits, bool& anyLit) {
    const int x0 = (column - 1) * cellWidth, y0 = (row - 1) * cellHeight;
    int ink = 0;
    anyLit = false;
    for (int y = 0; y < cellHeight; ++y) {
        uint8_t b = 0;
        for (int x = 0; x < cellWidth; ++x) {
            const int c = screenPixel(x0 + x, y0 + y);
            if (c == 0) continue;
            // A second ink colour ends the scan with `bits` half filled, so the result must be
            // tested before `bits` is used.
            if (ink != 0 && c != ink) return false;
            ink = c;
            anyLit = true;
            // The leftmost pixel goes into the top bit: x = 0 sets 0x80, x = 7 sets 0x01.
            b = static_cast<uint8_t>(b | (0x80 >> x));
        }
        bits[static_cast<size_t>(y)] = b;
    }
    return true;
}

bool sameGlyph(const std::array<uint8_t, cellHeight>& bits, const uint8_t* glyph) {
    for (int y = 0; y < cellHeight; ++y)
        if (bits[static_cast<size_t>(y)] != glyph[y]) return false;
    return true;
}

} // namespace

int readCellCharacter(int row, int column) {
    std::array<uint8_t, cellHeight> bits{};
    bool anyLit = false;
    if (!cellBits(row, column, bits, anyLit)) return -1;
    if (!anyLit) return 32;
    // Printable ASCII first, so that a glyph the font draws twice reads as
    // the plainer character.
    for (int code = 33; code < 127; ++code)
        if (sameGlyph(bits, glyphRows(static_cast<uint8_t>(code)))) return code;
    // The remaining codes, lowest first; code 0 is never an answer.
    for (int code = 1; code < 256; ++code)
        if ((code < 33 || code > 126) && sameGlyph(bits, glyphRows(static_cast<uint8_t>(code))))
            return code;
    return -1;
}

std::string readScreenRow(int row) {
    std::string line;
    for (int column = 1; column <= textColumns; ++column) {
        const int code = readCellCharacter(row, column);
        // The negative code must be caught before the cast below, which would turn -1 into 255, a
        // valid character code.
        if (code == 32)
            line += ' ';
        else if (code < 0)
            appendUtf8(line, U'\u00B7');
        else
            appendUtf8(line, cp437ToUnicode(static_cast<uint8_t>(code)));
    }
    return line;
}

bool writeTextDump(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wbe");
    if (!f) return false;
    bool ok = true;
    for (int row = 1; row <= textRows; ++row) {
        const std::string line = readScreenRow(row) + "\n";
        ok = ok && std::fwrite(line.data(), 1, line.size(), f) == line.size();
    }
    // fclose comes first so that the file is closed even after a short write; it also reports a
    // failure to flush buffered text.
    return std::fclose(f) == 0 && ok;
}

bool writeScreenshot(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wbe");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A libpng error in any call below jumps back to this test with a non-zero value, so this one
    // branch cleans up for them all.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, screenWidth, screenHeight, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::array<png_color, 16> palette{};
    for (int i = 0; i < 16; ++i) {
        png_color& c = palette[static_cast<size_t>(i)];
        paletteRgb(i, c.red, c.green, c.blue);
    }
    png_set_PLTE(png, info, palette.data(), 16);
    png_write_info(png, info);
    // Each pixel is one byte holding its colour number, so a screen row serves directly as a PNG
    // row at 8 bits per pixel.
    for (int y = 0; y < screenHeight; ++y) png_write_row(png, &screenPixel(0, y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

} // namespace velmora
