/*
 * Checks the bitmap font, 256 glyphs of 14 rows with 8 pixels each, and the mapping between its
 * character codes and Unicode. The small helpers read glyphs through glyphRows, and the tests
 * compare shapes, uniqueness and the expanded pixel form against those bit rows. The highest bit
 * of a row is its leftmost pixel.
 */
#include "platform/font.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace velmora {
namespace {

constexpr int rowCount = 14;

// Copied into an array because == on the pointers from glyphRows would compare addresses, not
// pixels.
std::array<uint8_t, rowCount> glyphOf(int code) {
    const uint8_t* rows = glyphRows(static_cast<uint8_t>(code));
    std::array<uint8_t, rowCount> glyph{};
    for (int y = 0; y < rowCount; ++y) glyph[static_cast<std::size_t>(y)] = rows[y];
    return glyph;
}

int rowOf(int code, int y) {
    return glyphRows(static_cast<uint8_t>(code))[y];
}

std::vector<int> litRows(int code) {
    std::vector<int> rows;
    const auto glyph = glyphOf(code);
    for (int y = 0; y < rowCount; ++y)
        if (glyph[static_cast<std::size_t>(y)] != 0) rows.push_back(y);
    return rows;
}

// The row turned left to right within the seven columns letters use.
int mirrored(int row) {
    int turned = 0;
    // Bit x moves to bit 7 - x; the shift then brings the result back into the left seven columns.
    // 0x80, the first column, becomes 0x01 and then 0x02, the seventh.
    for (int x = 0; x < 8; ++x) turned |= ((row >> x) & 1) << (7 - x);
    return (turned << 1) & 0xFF;
}

TEST(Font, BlocksAndLinesHaveTheirShapes) {
    // 254: a filled square in the middle rows.
    const auto square = litRows(254);
    // front and back below need a list that is not empty.
    ASSERT_GE(square.size(), 4u);
    EXPECT_GE(square.front(), 3);
    EXPECT_LE(square.back(), 11);
    // Holds only without gaps: rows 4 to 9 must be six lit rows.
    EXPECT_EQ(square.back() - square.front() + 1, static_cast<int>(square.size()));
    const uint8_t squareRow = glyphRows(254)[square.front()];
    for (int y : square) EXPECT_EQ(rowOf(254, y), squareRow) << "row " << y;
    EXPECT_GE(std::popcount(squareRow), 5);
    // The sum is 8 only for a single run: 0x7E gives 1 + 6 + 1, but 0x66 gives 1 + 4 + 1.
    EXPECT_EQ(std::countr_zero(squareRow) + std::popcount(squareRow) + std::countl_zero(squareRow),
              8)
        << "one unbroken run of pixels";

    // 196 and 205: single and double horizontal lines across the whole cell,
    // so that they join their neighbours.
    ASSERT_EQ(litRows(196).size(), 1u);
    EXPECT_EQ(rowOf(196, litRows(196)[0]), 0xFF);
    ASSERT_EQ(litRows(205).size(), 2u);
    for (int y : litRows(205)) EXPECT_EQ(rowOf(205, y), 0xFF);

    // 179 and 186: single and double upright lines the whole cell high.
    for (int code : {179, 186}) {
        for (int y = 0; y < rowCount; ++y) EXPECT_EQ(rowOf(code, y), rowOf(code, 0));
        EXPECT_NE(rowOf(code, 0), 0);
    }
    EXPECT_EQ(std::popcount(static_cast<unsigned>(rowOf(186, 0))),
              2 * std::popcount(static_cast<unsigned>(rowOf(179, 0))));

    // 169 is 170 turned round.
    for (int y = 0; y < rowCount; ++y) EXPECT_EQ(rowOf(169, y), mirrored(rowOf(170, y)));
    EXPECT_FALSE(litRows(170).empty());

    for (int code : {0, 32, 255}) EXPECT_TRUE(litRows(code).empty()) << "code " << code;
    EXPECT_NE(glyphOf('A'), glyphOf('B'));
}

TEST(Font, ExpandedRowsArePixelForPixelTheBitRows) {
    for (int code = 0; code < 256; ++code) {
        const uint64_t* expanded = glyphPixelRows(static_cast<uint8_t>(code));
        for (int y = 0; y < rowCount; ++y) {
            uint8_t pixels[8];
            // Copying the bytes in memory order makes pixels[0] the leftmost pixel on any byte
            // order.
            std::memcpy(pixels, &expanded[y], sizeof pixels);
            for (int x = 0; x < 8; ++x) {
                const bool lit = ((rowOf(code, y) >> (7 - x)) & 1) != 0;
                ASSERT_EQ(pixels[x], lit ? 0xFF : 0x00)
                    << "code " << code << " row " << y << " pixel " << x;
            }
        }
    }
}

TEST(Font, EveryCharacterHasAGlyphOfItsOwn) {
    // A text read back from the screen identifies a character by its exact
    // bitmap, so only the blanks may share one.
    const std::set<std::pair<int, int>> known = {{0, 32}, {0, 255}, {32, 255}};
    std::set<std::pair<int, int>> same;
    for (int a = 0; a < 256; ++a)
        for (int b = a + 1; b < 256; ++b)
            if (glyphOf(a) == glyphOf(b)) same.emplace(a, b);
    // Equality works both ways: a new duplicate fails, and so does a blank that gains a pixel.
    EXPECT_EQ(same, known);
}

TEST(Font, CodesAndUnicodeMapBothWays) {
    // Code 0 is left out because it maps to a space, which maps back to 32.
    for (int code = 1; code < 256; ++code) {
        const char32_t codePoint = cp437ToUnicode(static_cast<uint8_t>(code));
        EXPECT_TRUE(codePoint >= 0x20 && codePoint != 0x7F) << "code " << code << " is graphic";
        EXPECT_EQ(unicodeToCp437(codePoint), code) << "code " << code;
    }
    EXPECT_EQ(cp437ToUnicode(0), U' ');

    // Two code points may share a code, as the ohm sign and the Greek omega do. Control characters
    // keep their own number, though that code maps back to a graphic character. -1 means that the
    // font has no such character.
    const std::pair<char32_t, int> cases[] = {
        {U'A', 65},        {U'☺', 1},    {U'⌂', 127},         {U'à', 0x85},
        {U'è', 0x8A},      {U'é', 0x82}, {U'ì', 0x8D},        {U'ò', 0x95},
        {U'ù', 0x97},      {U'É', 0x90}, {U'°', 0xF8},        {U'Ω', 0xEA},
        {U'\u2126', 0xEA}, {U'µ', 0xE6}, {U'\u03BC', 0xE6},   {U'■', 0xFE},
        {U'\u00A0', 255},  {U'\r', 13},  {U'\x1B', 27},       {U'\0', 0},
        {U'À', -1},        {U'€', -1},   {U'\U0001F600', -1}, {char32_t{0x110000}, -1},
    };
    for (const auto& [codePoint, code] : cases)
        EXPECT_EQ(unicodeToCp437(codePoint), code) << "U+" << std::hex << unsigned{codePoint};
}

} // namespace
} // namespace velmora
