// The text grid's font and the code page's characters as Unicode. The tables
// themselves are written at build time by tools/fontgen.

#include "platform/font.h"

namespace velmora {

namespace {

// Characters that have no code of their own but are commonly typed for one
// that looks and means the same (the ohm and micro signs above all).
struct Alias {
    char32_t codePoint;
    uint8_t code;
};

constexpr Alias aliases[] = {
    {U'\u2126', 0xEA}, // ohm sign -> capital omega
    {U'\u03BC', 0xE6}, // Greek small mu -> micro sign
    {U'\u03B2', 0xE1}, // Greek small beta -> sharp s
    {U'\u2211', 0xE4}, // n-ary summation -> capital sigma
    {U'\u03D5', 0xED}, // phi symbol -> small phi
    {U'\u2208', 0xEE}, // element of -> small epsilon
    {U'\u25B6', 0x10}, // right-pointing triangle -> right-pointing pointer
    {U'\u25C0', 0x11}, // left-pointing triangle -> left-pointing pointer
};

} // namespace

char32_t cp437ToUnicode(uint8_t code) {
    return cp437Unicode[code];
}

int unicodeToCp437(char32_t codePoint) {
    // Control characters (Enter, Escape, backspace in key texts) keep their
    // byte; code 0 is not searched because its entry is only a blank.
    if (codePoint < 0x20 || codePoint == 0x7F) return static_cast<int>(codePoint);
    for (int code = 1; code < 256; ++code)
        if (cp437Unicode[code] == codePoint) return code;
    for (const Alias& alias : aliases)
        if (alias.codePoint == codePoint) return alias.code;
    return -1;
}

} // namespace velmora
