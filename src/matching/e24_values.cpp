// The E24 series: 24 values a decade, each about 10 % from the next.

#include "matching/e24_values.h"

#include <array>
#include <cmath>

namespace velmora {

namespace {

constexpr std::array<double, 25> e24Decade{1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2,
                                           2.4, 2.7, 3.0, 3.3, 3.6, 3.9, 4.3, 4.7, 5.1,
                                           5.6, 6.2, 6.8, 7.5, 8.2, 9.1, 10.0};

} // namespace

double nearestE24(double v) {
    if (!(v > 0) || !std::isfinite(v)) return v;
    const double exponent = std::floor(std::log10(v));
    // Below 1 the value is the series value divided by a power of ten, so
    // that 8.2 / 100 comes out as the double nearest 0.082.
    const double decade = std::pow(10.0, std::abs(exponent));
    // The mantissa in [1, 10); a rounding at the decade's edge is taken back.
    double mantissa = exponent < 0 ? v * decade : v / decade;
    if (mantissa < 1) mantissa = 1;
    double best = e24Decade[0];
    for (const double e : e24Decade)
        if (std::abs(std::log(mantissa / e)) < std::abs(std::log(mantissa / best))) best = e;
    return exponent < 0 ? best / decade : best * decade;
}

} // namespace velmora
