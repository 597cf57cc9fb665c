// The element list lines.
//
// A line is "K +n.nnE+ee C ": the kind letter, a blank, the number in
// "+#.##^^^^", a blank, the connection character and a blank, ending just
// before the key legend at column 74. The number is shown as single precision
// holds it, nudged up when the fifth character of its text is a 9, so that
// 4.99 reads +5.00E+00.

#include "chart/element_panel.h"

#include "platform/failing_step.h"
#include "platform/number_text.h"
#include "platform/text.h"
#include "program/program.h"
#include "ui/text_layout.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace velmora {

namespace {

constexpr std::string_view listFormat = "+#.##^^^^";
// One decimal less leaves room for a three-digit exponent.
constexpr std::string_view narrowListFormat = "+#.#^^^^";
constexpr int listFieldWidth = 9;
constexpr double nudgeFactor = 1.002;
constexpr int singleDigits = 7;

// Rounding to single precision fails beyond its range, and the value then
// stays as it is.
double singlePrecision(double v) {
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return v;
    return static_cast<double>(static_cast<float>(v));
}

// The general number text of a single-precision value, which has at most
// seven significant digits.
NumberText singleNumberText(double v) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.*e", singleDigits - 1, v);
    return numberText(std::strtod(digits, nullptr));
}

void nudgeForDisplay(double& v) {
    const NumberText t = singleNumberText(v);
    if (t.length >= 5 && t.chars[4] == '9') assignFinite(v, v * nudgeFactor);
}

// Always exactly nine characters, so that the line keeps its columns: a
// value with a three-digit exponent (only a value beyond single range has
// one) loses a decimal instead of its "%" mark spilling into the legend, and
// a shorter text is padded.
NumberText listField(double v) {
    NumberText t = pictureText(listFormat, v);
    if (t.length > listFieldWidth) {
        const NumberText wide = pictureText(narrowListFormat, v);
        t.length = 0;
        for (int i = wide.chars[0] == '%' ? 1 : 0; i < wide.length; ++i)
            t.chars[t.length++] = wide.chars[i];
    }
    while (t.length < listFieldWidth) t.chars[t.length++] = ' ';
    t.length = listFieldWidth;
    return t;
}

// A code of the element table as its character; a code that is no character
// (a damaged file) shows as a blank.
void printCode(double code) {
    char c = codeCharacter(code);
    if (c == '\0') c = ' ';
    printText(std::string_view(&c, 1));
}

bool listed(int k) {
    return k >= 1 && k <= maxElements;
}

void printListLine(int k, double shown) {
    const auto& element = g.network.elementTable[static_cast<size_t>(k)];
    shown = singlePrecision(shown);
    nudgeForDisplay(shown);
    locateText(elementRow(k), panelColumn);
    printCode(element[field::kindCode]);
    printText(" ");
    printText(listField(shown).view());
    printText(" ");
    printCode(element[field::connectionCode]);
    printText(" ");
}

} // namespace

void printElementLine(int k) {
    if (!listed(k)) return;
    printListLine(k, g.network.elementTable[static_cast<size_t>(k)][field::value]);
}

void printElementParamLine(int k) {
    if (!listed(k)) return;
    printListLine(k, g.network.elementParams[static_cast<size_t>(k)][param::impedanceParam]);
}

int elementAtListPixel(int x, int y) {
    if (x < (panelColumn - 1) * cellWidth || x >= screenWidth || y < 0) return 0;
    const int k = y / cellHeight + 1 - elementHeaderRow;
    return listed(k) ? k : 0;
}

} // namespace velmora
