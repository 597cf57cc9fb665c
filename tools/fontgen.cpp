// fontgen: writes the text grid's code page 437 font table.
//
//   fontgen <console font .psf.gz> <output .cpp>
//
// The console font is an 8x14 PSF1 font with a Unicode table. For each code
// page 437 code we take the code point it stands for, find that code point's
// glyph through the font's Unicode table, and fall back to a glyph of our own
// where the font has none. The font draws some characters with the glyph of a
// related one (the double box lines with the single ones, the triangles with
// the arrows) or leaves one blank (the pilcrow); a text read back from the
// screen could not tell those apart, so they count as missing too. The output
// holds the glyph table and the code-to-Unicode table, so this file is the one
// place the code page lives.

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int glyphHeight = 14;
using Glyph = std::array<uint8_t, glyphHeight>;

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// --- the code page ----------------------------------------------------------

// Code page 437 as graphic characters, 16 codes a row. Code 0 is a blank;
// code 255 is the no-break space.
// clang-format off
constexpr std::u32string_view cp437Rows[16] = {
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼",
    U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼",
    U" !\"#$%&'()*+,-./",
    U"0123456789:;<=>?",
    U"@ABCDEFGHIJKLMNO",
    U"PQRSTUVWXYZ[\\]^_",
    U"`abcdefghijklmno",
    U"pqrstuvwxyz{|}~⌂",
    U"ÇüéâäàåçêëèïîìÄÅ",
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",
    U"áíóúñÑªº¿⌐¬½¼¡«»",
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧",
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",
    U"αßΓπΣσµτΦΘΩδ∞φε∩",
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",
};
// clang-format on

constexpr bool cp437RowsComplete() {
    for (const auto& row : cp437Rows)
        if (row.size() != 16) return false;
    return true;
}
static_assert(cp437RowsComplete(), "every row of the code page holds 16 characters");

char32_t cp437CodePoint(int code) {
    return cp437Rows[code / 16][static_cast<std::size_t>(code % 16)];
}

std::optional<int> cp437CodeOf(char32_t codePoint) {
    for (int code = 1; code < 256; ++code)
        if (cp437CodePoint(code) == codePoint) return code;
    return std::nullopt;
}

std::string codePointName(char32_t codePoint) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
    return text;
}

// The characters whose glyph is rightly empty.
bool isSpace(char32_t codePoint) {
    return codePoint == U' ' || codePoint == U'\u00A0';
}

// --- our own glyphs ---------------------------------------------------------

// Drawn in the console font's style: strokes two pixels wide, capitals from
// row 2 to the baseline at row 11, small letters from row 5 or 6.
struct DrawnGlyph {
    char32_t codePoint;
    std::array<const char*, glyphHeight> rows;
};

constexpr DrawnGlyph drawnGlyphs[] = {
    {U'►',
     {"........", "........", "#.......", "##......", "###.....", "#####...", "#######.",
      "#####...", "###.....", "##......", "#.......", "........", "........", "........"}},
    {U'◄',
     {"........", "........", "......#.", ".....##.", "....###.", "..#####.", "#######.",
      "..#####.", "....###.", ".....##.", "......#.", "........", "........", "........"}},
    {U'▲',
     {"........", "........", "........", "........", "...#....", "..###...", "..###...",
      ".#####..", ".#####..", "#######.", "#######.", "........", "........", "........"}},
    {U'▼',
     {"........", "........", "........", "........", "#######.", "#######.", ".#####..",
      ".#####..", "..###...", "..###...", "...#....", "........", "........", "........"}},
    {U'¶',
     {"........", "........", ".######.", "####.##.", "####.##.", ".###.##.", "..##.##.",
      "..##.##.", "..##.##.", "..##.##.", "..##.##.", "..##.##.", "........", "........"}},
    {U'₧',
     {"........", "........", "####....", "##.##...", "##.##.#.", "####.##.", "##..####",
      "##...##.", "##...##.", "##...##.", "##...##.", "##....##", "........", "........"}},
    {U'⌐',
     {"........", "........", "........", "........", "........", "........", "........",
      "#######.", "##......", "##......", "##......", "........", "........", "........"}},
    {U'∞',
     {"........", "........", "........", "........", "........", "........", ".##..##.",
      "##.##.##", "##.##.##", ".##..##.", "........", "........", "........", "........"}},
    {U'∩',
     {"........", "........", "........", "........", "........", "..###...", ".##.##..",
      "##...##.", "##...##.", "##...##.", "##...##.", "##...##.", "........", "........"}},
    {U'≡',
     {"........", "........", "........", "........", "#######.", "........", "#######.",
      "........", "#######.", "........", "........", "........", "........", "........"}},
    {U'ⁿ',
     {"........", "##.###..", ".##..##.", ".##..##.", ".##..##.", ".##..##.", "........",
      "........", "........", "........", "........", "........", "........", "........"}},
};

// The box-drawing characters. Their rows 0..5 are all alike (the upper arm)
// and so are rows 9..13 (the lower arm); rows 6..8 hold the joint. A single
// line is the font's own: columns 3-4 upright, row 7 across; a double line is
// columns 2-3 and 5-6 upright, rows 6 and 8 across.
struct BoxGlyph {
    char32_t codePoint;
    const char* upper;
    const char* row6;
    const char* row7;
    const char* row8;
    const char* lower;
};

constexpr BoxGlyph boxGlyphs[] = {
    {U'╡', "...##...", "#####...", "...##...", "#####...", "...##..."},
    {U'╢', "..##.##.", "..##.##.", "####.##.", "..##.##.", "..##.##."},
    {U'╖', "........", "........", "#######.", "..##.##.", "..##.##."},
    {U'╕', "........", "#####...", "...##...", "#####...", "...##..."},
    {U'╣', "..##.##.", "####.##.", ".....##.", "####.##.", "..##.##."},
    {U'║', "..##.##.", "..##.##.", "..##.##.", "..##.##.", "..##.##."},
    {U'╗', "........", "#######.", ".....##.", "####.##.", "..##.##."},
    {U'╝', "..##.##.", "####.##.", ".....##.", "#######.", "........"},
    {U'╜', "..##.##.", "..##.##.", "#######.", "........", "........"},
    {U'╛', "...##...", "#####...", "...##...", "#####...", "........"},
    {U'╞', "...##...", "...#####", "...##...", "...#####", "...##..."},
    {U'╟', "..##.##.", "..##.##.", "..##.###", "..##.##.", "..##.##."},
    {U'╚', "..##.##.", "..##.###", "..##....", "..######", "........"},
    {U'╔', "........", "..######", "..##....", "..##.###", "..##.##."},
    {U'╩', "..##.##.", "####.###", "........", "########", "........"},
    {U'╦', "........", "########", "........", "####.###", "..##.##."},
    {U'╠', "..##.##.", "..##.###", "..##....", "..##.###", "..##.##."},
    {U'═', "........", "########", "........", "########", "........"},
    {U'╬', "..##.##.", "####.###", "........", "####.###", "..##.##."},
    {U'╧', "...##...", "########", "........", "########", "........"},
    {U'╨', "..##.##.", "..##.##.", "########", "........", "........"},
    {U'╤', "........", "########", "........", "########", "...##..."},
    {U'╥', "........", "........", "########", "..##.##.", "..##.##."},
    {U'╙', "..##.##.", "..##.##.", "..######", "........", "........"},
    {U'╘', "...##...", "...#####", "...##...", "...#####", "........"},
    {U'╒', "........", "...#####", "...##...", "...#####", "...##..."},
    {U'╓', "........", "........", "..######", "..##.##.", "..##.##."},
    {U'╫', "..##.##.", "..##.##.", "########", "..##.##.", "..##.##."},
    {U'╪', "...##...", "########", "...##...", "########", "...##..."},
};

uint8_t parseRow(const char* text, char32_t codePoint) {
    const std::string_view row(text);
    unsigned bits = 0;
    for (char pixel : row) {
        if (pixel != '#' && pixel != '.') break;
        bits = (bits << 1) | (pixel == '#' ? 1u : 0u);
    }
    if (row.size() != 8 || row.find_first_not_of("#.") != std::string_view::npos)
        throw Failure("our glyph for " + codePointName(codePoint) +
                      " has a bad row: " + std::string(row));
    return static_cast<uint8_t>(bits);
}

std::optional<Glyph> ownGlyph(char32_t codePoint) {
    for (const auto& drawn : drawnGlyphs) {
        if (drawn.codePoint != codePoint) continue;
        Glyph glyph{};
        for (int y = 0; y < glyphHeight; ++y)
            glyph[static_cast<std::size_t>(y)] =
                parseRow(drawn.rows[static_cast<std::size_t>(y)], codePoint);
        return glyph;
    }
    for (const auto& box : boxGlyphs) {
        if (box.codePoint != codePoint) continue;
        Glyph glyph{};
        for (int y = 0; y < glyphHeight; ++y) {
            const char* row = y < 6    ? box.upper
                              : y == 6 ? box.row6
                              : y == 7 ? box.row7
                              : y == 8 ? box.row8
                                       : box.lower;
            glyph[static_cast<std::size_t>(y)] = parseRow(row, codePoint);
        }
        return glyph;
    }
    return std::nullopt;
}

// --- the console font -------------------------------------------------------

struct ConsoleFont {
    std::vector<Glyph> glyphs;
    // For each glyph, the single code points its Unicode entry lists, in order
    // (the first is the character the glyph was drawn for).
    std::vector<std::vector<char32_t>> codePoints;
    std::map<char32_t, std::size_t> glyphOf;
};

std::vector<uint8_t> readCompressed(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) throw Failure("cannot open " + path);
    std::vector<uint8_t> bytes;
    std::array<uint8_t, 4096> buffer{};
    for (;;) {
        const int count = gzread(file, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (count < 0) {
            gzclose(file);
            throw Failure("cannot read " + path + " (damaged or not gzip data)");
        }
        if (count == 0) break;
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + count);
    }
    // A stream cut short reads as far as it goes; only closing tells.
    if (gzclose(file) != Z_OK) throw Failure("cannot read " + path + " (damaged gzip data)");
    return bytes;
}

unsigned readWord(const std::vector<uint8_t>& bytes, std::size_t at) {
    return static_cast<unsigned>(bytes[at]) | static_cast<unsigned>(bytes[at + 1]) << 8;
}

// PSF1: magic 36 04, mode, glyph height; the glyphs; then, if the mode says
// so, for each glyph little-endian 16-bit code points, FFFE starting a
// sequence of several and FFFF ending the glyph's entry.
ConsoleFont parsePsf1(const std::vector<uint8_t>& bytes, const std::string& path) {
    if (bytes.size() < 4 || bytes[0] != 0x36 || bytes[1] != 0x04)
        throw Failure(path + " is not a PSF1 console font");
    const uint8_t mode = bytes[2];
    if (bytes[3] != glyphHeight)
        throw Failure(path + " has glyphs " + std::to_string(bytes[3]) + " rows high, not 14");
    if ((mode & 0x06) == 0) throw Failure(path + " has no Unicode table");
    const std::size_t count = (mode & 0x01) != 0 ? 512 : 256;
    std::size_t at = 4;
    if (bytes.size() < at + count * glyphHeight) throw Failure(path + " ends inside its glyphs");

    ConsoleFont font;
    font.glyphs.resize(count);
    for (auto& glyph : font.glyphs)
        for (auto& row : glyph) row = bytes[at++];

    font.codePoints.resize(count);
    for (std::size_t glyph = 0; glyph < count; ++glyph) {
        bool inSequence = false;
        for (;;) {
            if (at + 2 > bytes.size()) throw Failure(path + " ends inside its Unicode table");
            const unsigned word = readWord(bytes, at);
            at += 2;
            if (word == 0xFFFF) break;
            if (word == 0xFFFE) inSequence = true;
            if (inSequence) continue;
            font.codePoints[glyph].push_back(static_cast<char32_t>(word));
            font.glyphOf.emplace(static_cast<char32_t>(word), glyph);
        }
    }
    return font;
}

// --- choosing the glyphs ----------------------------------------------------

// Why the font has no proper glyph for this code's character, or nothing if
// it has one.
std::optional<std::string> whyFontLacks(const ConsoleFont& font, int code) {
    const char32_t codePoint = cp437CodePoint(code);
    const auto found = font.glyphOf.find(codePoint);
    if (found == font.glyphOf.end()) return "not in the font";
    const Glyph& glyph = font.glyphs[found->second];
    const bool blank = glyph == Glyph{};
    if (isSpace(codePoint)) return blank ? std::nullopt : std::optional<std::string>("not blank");
    if (blank) return "blank in the font";
    const char32_t drawnFor = font.codePoints[found->second].front();
    const auto otherCode = cp437CodeOf(drawnFor);
    if (drawnFor != codePoint && otherCode && *otherCode != code)
        return "drawn as " + codePointName(drawnFor) + " (code " + std::to_string(*otherCode) + ")";
    return std::nullopt;
}

struct Table {
    std::array<Glyph, 256> glyphs{};
    std::vector<std::string> ownGlyphNotes;
};

Table chooseGlyphs(const ConsoleFont& font) {
    Table table;
    for (int code = 0; code < 256; ++code) {
        const char32_t codePoint = cp437CodePoint(code);
        const auto reason = whyFontLacks(font, code);
        const auto own = ownGlyph(codePoint);
        const auto slot = static_cast<std::size_t>(code);
        if (!reason) {
            table.glyphs[slot] = font.glyphs[font.glyphOf.at(codePoint)];
            if (own)
                std::cerr << "fontgen: note: our glyph for " << codePointName(codePoint)
                          << " is unused, the font has one\n";
            continue;
        }
        if (!own)
            throw Failure("no glyph for code " + std::to_string(code) + " " +
                          codePointName(codePoint) + ": " + *reason);
        table.glyphs[slot] = *own;
        table.ownGlyphNotes.push_back("code " + std::to_string(code) + " " +
                                      codePointName(codePoint) + ": " + *reason);
    }
    return table;
}

// --- output -----------------------------------------------------------------

std::string hexByte(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

std::string sourceText(const Table& table, const std::string& fontPath) {
    std::ostringstream out;
    out << "// Generated by tools/fontgen from " << fontPath << "; do not edit.\n\n"
        << "#include \"platform/font_data.h\"\n\n"
        << "namespace velmora {\n\n"
        << "const uint8_t fontGlyphs[256][fontGlyphHeight] = {\n";
    for (int code = 0; code < 256; ++code) {
        out << "    {";
        for (int y = 0; y < glyphHeight; ++y)
            out << (y > 0 ? ", " : "")
                << hexByte(
                       table.glyphs[static_cast<std::size_t>(code)][static_cast<std::size_t>(y)]);
        out << "}, // " << code << " " << codePointName(cp437CodePoint(code)) << "\n";
    }
    out << "};\n\nconst uint64_t fontGlyphPixels[256][fontGlyphHeight] = {\n";
    for (int code = 0; code < 256; ++code) {
        out << "    {";
        for (int y = 0; y < glyphHeight; ++y)
            out << (y > 0 ? ", " : "") << "glyphRowPixels("
                << hexByte(
                       table.glyphs[static_cast<std::size_t>(code)][static_cast<std::size_t>(y)])
                << ")";
        out << "}, // " << code << "\n";
    }
    out << "};\n\nconst char32_t cp437Unicode[256] = {\n";
    for (int code = 0; code < 256; ++code) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%04X,", static_cast<unsigned>(cp437CodePoint(code)));
        out << (code % 8 == 0 ? "    " : " ") << text << (code % 8 == 7 ? "\n" : "");
    }
    out << "};\n\n} // namespace velmora\n";
    return out.str();
}

// Written beside the target and renamed into place, so a failed run never
// leaves a half-written table behind.
void writeFile(const std::string& path, const std::string& text) {
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) throw Failure("cannot write " + partial);
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) throw Failure("cannot write " + path);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fontgen <console font .psf.gz> <output .cpp>\n";
        return 2;
    }
    try {
        const std::string fontPath = argv[1];
        const ConsoleFont font = parsePsf1(readCompressed(fontPath), fontPath);
        const Table table = chooseGlyphs(font);
        writeFile(argv[2], sourceText(table, fontPath));
        std::cout << "fontgen: " << table.ownGlyphNotes.size()
                  << " glyphs drawn by us, the font lacking them:\n";
        for (const auto& note : table.ownGlyphNotes) std::cout << "  " << note << "\n";
    } catch (const std::exception& failure) {
        std::cerr << "fontgen: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
