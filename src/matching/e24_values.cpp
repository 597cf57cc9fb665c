// The E24 series: 24 values a decade, each about 10 % from the next.
//
//   nearestMantissa .. the series value nearest by ratio, as two digits
//   decimalValue ..... those digits times a power of ten, as the double
//                      nearest the decimal
//   nearestE24 ....... the decade, the digits, the value
//   nearestInSeries .. the series of an element kind's row

#include "matching/e24_values.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace velmora {

namespace {

// The series as whole numbers of two digits (the mantissa times ten), and
// the first value of the next decade.
constexpr std::array<int, 25> e24Mantissas{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30, 33,
                                           36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91, 100};

// The mantissa whose logarithm lies nearest `withinDecade`, the logarithm of
// the value's own mantissa in [0, 1]: nearest by ratio. Working in
// logarithms needs no power of ten, which for the decades near the ends of
// the doubles' range would overflow.
int nearestMantissa(double withinDecade) {
    int best = e24Mantissas[0];
    double bestDistance = std::abs(withinDecade);
    for (const int m : e24Mantissas) {
        const double distance = std::abs(withinDecade - (std::log10(m) - 1));
        if (distance < bestDistance) {
            best = m;
            bestDistance = distance;
        }
    }
    return best;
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
    if (read.ec != std::errc{}) return std::nullopt;
    return value;
}

} // namespace

double nearestE24(double v) {
    if (!(v > 0) || !std::isfinite(v)) return v;
    const double logarithm = std::log10(v);
    const double decade = std::floor(logarithm);
    const int mantissa = nearestMantissa(logarithm - decade);
    // Two digits: the decade's power of ten is one below the value's.
    return decimalValue(mantissa, static_cast<int>(decade) - 1).value_or(v);
}

double nearestInSeries(RoundingSeries series, double v) {
    switch (series) {
    case RoundingSeries::e24:
        return nearestE24(v);
    case RoundingSeries::none:
        break;
    }
    return v;
}

} // namespace velmora
