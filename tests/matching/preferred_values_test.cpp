#include "matching/preferred_values.h"
#include "network/element_kinds.h"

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

// The neighbours on either side, at the edges of a decade and inside one,
// and a value on the series as its one neighbour; compared exactly with the
// decimal literals.
TEST(PreferredValues, NeighboursInEachSeries) {
    struct Case {
        RoundingSeries series;
        double v, lower, upper;
    };
    using enum RoundingSeries;
    const Case cases[] = {
        {e24, 9.5, 9.1, 10},      {e24, 9.1, 9.1, 9.1},       {e24, 0.095, 0.091, 0.1},
        {e24, 1.05, 1.0, 1.1},    {e24, 100, 100, 100},       {e24, 0.00999, 0.0091, 0.01},
        {e12, 9.0, 8.2, 10},      {e12, 1.3, 1.2, 1.5},       {e12, 0.0047, 0.0047, 0.0047},
        {e48, 9.6, 9.53, 10},     {e48, 1.01, 1.0, 1.05},     {e48, 4.7, 4.64, 4.87},
        {e96, 0.98, 0.976, 1.0},  {e96, 0.976, 0.976, 0.976}, {e96, 1.001, 1.0, 1.02},
        {e96, 97.7, 97.6, 100},   {e96, 5.0, 4.99, 5.11},     {e96, 2.2e-12, 2.15e-12, 2.21e-12},
        {none, 3.14, 3.14, 3.14},
    };
    for (const Case& c : cases) {
        const SeriesNeighbours n = seriesNeighbours(c.series, c.v);
        EXPECT_EQ(n.lower, c.lower) << c.v;
        EXPECT_EQ(n.upper, c.upper) << c.v;
    }
}

// Every value of each series, the count a decade and the ratio from one to
// the next: a table typed wrong shows as a step out of line.
TEST(PreferredValues, EachSeriesHasItsCountOfValuesADecade) {
    struct Case {
        RoundingSeries series;
        int perDecade;
    };
    using enum RoundingSeries;
    for (const Case c : {Case{e12, 12}, Case{e24, 24}, Case{e48, 48}, Case{e96, 96}}) {
        int steps = 0;
        double v = 1.0;
        while (v < 10) {
            const double next = seriesNeighbours(c.series, std::nextafter(v, 100.0)).upper;
            const double step = std::log10(next / v) * c.perDecade;
            EXPECT_GT(step, 0.6) << v;
            EXPECT_LT(step, 1.6) << v;
            v = next;
            ++steps;
        }
        EXPECT_EQ(v, 10);
        EXPECT_EQ(steps, c.perDecade);
    }
}

TEST(E24Values, LeavesWhatIsNoValue) {
    EXPECT_EQ(nearestE24(0), 0);
    EXPECT_EQ(nearestE24(-5), -5);
    EXPECT_TRUE(std::isnan(nearestE24(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(nearestE24(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
    // The nearest, 1.8e308, lies beyond the doubles.
    EXPECT_EQ(nearestE24(1.75e308), 1.75e308);
    for (const double v : {0.0, -5.0, std::numeric_limits<double>::infinity()}) {
        const SeriesNeighbours n = seriesNeighbours(RoundingSeries::e96, v);
        EXPECT_EQ(n.lower, v);
        EXPECT_EQ(n.upper, v);
    }
    const SeriesNeighbours beyond = seriesNeighbours(RoundingSeries::e24, 1.75e308);
    EXPECT_EQ(beyond.lower, 1.6e308);
    EXPECT_EQ(beyond.upper, 1.75e308);
}

} // namespace
} // namespace velmora
