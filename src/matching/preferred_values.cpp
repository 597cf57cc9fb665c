// The series of preferred values, each as its mantissas of one decade.
//
//   mantissasOf ....... a series' table: three digits a value, ascending
//   decimalValue ...... a mantissa times a power of ten, as the double
//                       nearest the decimal
//   seriesNeighbours .. the decade of v, the values of it and of the decades
//                       on either side, the largest below and the smallest
//                       above
//   nearestInSeries ... the nearer neighbour by ratio

#include "matching/preferred_values.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>
#include <system_error>

namespace velmora {

namespace {

// Every series as whole numbers of three digits: the value's mantissa in
// [1, 10) times a hundred. E12 and E24 have two significant digits, E48 and
// E96 three (the standard tables, which are not exactly geometric).
constexpr std::array<int, 12> e12Mantissas{100, 120, 150, 180, 220, 270,
                                           330, 390, 470, 560, 680, 820};
constexpr std::array<int, 24> e24Mantissas{100, 110, 120, 130, 150, 160, 180, 200,
                                           220, 240, 270, 300, 330, 360, 390, 430,
                                           470, 510, 560, 620, 680, 750, 820, 910};
constexpr std::array<int, 48> e48Mantissas{
    100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
    215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
    464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr std::array<int, 96> e96Mantissas{
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};

std::span<const int> mantissasOf(RoundingSeries series) {
    switch (series) {
    case RoundingSeries::e12:
        return e12Mantissas;
    case RoundingSeries::e24:
        return e24Mantissas;
    case RoundingSeries::e48:
        return e48Mantissas;
    case RoundingSeries::e96:
        return e96Mantissas;
    case RoundingSeries::none:
        break;
    }
    return {};
}

// mantissa·10^exponent as the double nearest that decimal: the decimal's
// text read by the library, which rounds correctly in every decade (a power
// of ten computed as a double is exact only up to 1e22, and a product or a
// quotient with a rounded one can miss the nearest double). None where the
// value lies beyond the doubles.
std::optional<double> decimalValue(int mantissa, int exponent) {
    std::array<char, 16> text{};
    char* const end = text.data() + text.size();
    char* p = std::to_chars(text.data(), end, mantissa).ptr;
    *p++ = 'e';
    p = std::to_chars(p, end, exponent).ptr;
    double value = 0;
    const std::from_chars_result read = std::from_chars(text.data(), p, value);
    if (read.ec != std::errc{} || !(value > 0)) return std::nullopt;
    return value;
}

} // namespace

SeriesNeighbours seriesNeighbours(RoundingSeries series, double v) {
    const std::span<const int> mantissas = mantissasOf(series);
    if (!(v > 0) || !std::isfinite(v) || mantissas.empty()) return {v, v};
    // The decade from the logarithm, which may be one off next to a power
    // of ten: the decades on either side are searched as well, and the
    // values compared as doubles decide.
    const int decade = static_cast<int>(std::floor(std::log10(v)));
    std::optional<double> lower;
    std::optional<double> upper;
    for (int d = decade - 1; d <= decade + 1; ++d) {
        for (const int m : mantissas) {
            // Three digits: the power of ten is two below the decade's.
            const std::optional<double> value = decimalValue(m, d - 2);
            if (!value) continue;
            if (*value <= v && (!lower || *value > *lower)) lower = value;
            if (*value >= v && (!upper || *value < *upper)) upper = value;
        }
    }
    return {lower.value_or(v), upper.value_or(v)};
}

double nearestInSeries(RoundingSeries series, double v) {
    const SeriesNeighbours n = seriesNeighbours(series, v);
    if (n.lower == n.upper) return n.lower;
    // By ratio, in logarithms: no quotient that could overflow.
    const double below = std::log10(v) - std::log10(n.lower);
    const double above = std::log10(n.upper) - std::log10(v);
    return above < below ? n.upper : n.lower;
}

double nearestE24(double v) {
    return nearestInSeries(RoundingSeries::e24, v);
}

} // namespace velmora
