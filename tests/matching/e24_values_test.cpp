#include "matching/e24_values.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace velmora {
namespace {

// Each value is the double of its decimal: compared exactly with the literal.
TEST(E24Values, NearestByRatioAcrossDecades) {
    struct Case {
        double v, expected;
    };
    // 3.148 is nearer 3.0 by difference and nearer 3.3 by ratio.
    const Case cases[] = {{15.9155, 16}, {0.0795775, 0.082},  {1.0, 1.0},      {9.5, 9.1},
                          {9.6, 10},     {1.04, 1.0},         {1.06, 1.1},     {47e3, 47e3},
                          {3.148, 3.3},  {0.000123, 0.00012}, {999, 1000},     {0.93, 0.91},
                          {0.35, 0.36},  {6.3e-13, 6.2e-13},  {4.2e30, 4.3e30}};
    for (const Case& c : cases) EXPECT_EQ(nearestE24(c.v), c.expected) << c.v;
}

// The shortest text that reads back as the value is the series value's own
// decimal ("9.1e-01"), in every decade from 1e-300 to 1e300: no value lies a
// double off its decimal, as a product or a quotient with a power of ten
// that is not exact leaves it.
TEST(E24Values, EveryValueIsTheDoubleOfItsDecimal) {
    constexpr std::array<int, 24> series{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                         33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
    int wrong = 0;
    for (int exponent = -300; exponent <= 300; ++exponent) {
        for (const int m : series) {
            char expected[32];
            if (m % 10 == 0) {
                std::snprintf(expected, sizeof expected, "%de%+03d", m / 10, exponent);
            } else {
                std::snprintf(expected, sizeof expected, "%d.%de%+03d", m / 10, m % 10, exponent);
            }
            // A value 2 % above the series value, which is the nearest.
            const double v = std::strtod(expected, nullptr) * 1.02;
            std::array<char, 32> text{};
            const auto written = std::to_chars(text.data(), text.data() + text.size(),
                                               nearestE24(v), std::chars_format::scientific);
            const std::string shown(text.data(), written.ptr);
            if (shown != expected && ++wrong <= 10) ADD_FAILURE() << shown << " for " << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(E24Values, LeavesWhatIsNoValue) {
    EXPECT_EQ(nearestE24(0), 0);
    EXPECT_EQ(nearestE24(-5), -5);
    EXPECT_TRUE(std::isnan(nearestE24(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(nearestE24(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
    // The nearest, 1.8e308, lies beyond the doubles.
    EXPECT_EQ(nearestE24(1.75e308), 1.75e308);
}

} // namespace
} // namespace velmora
