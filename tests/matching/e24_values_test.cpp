/*
 * Checks that nearestE24 picks the E24 value closest by ratio in any tested decade, and hands back
 * zero, negative, NaN and infinite input unchanged.
 */
#include "matching/e24_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velmora {
namespace {

TEST(E24Values, NearestByRatioAcrossDecades) {
    struct Case {
        double v, expected;
    };
    // 3.148 is nearer 3.0 by difference and nearer 3.3 by ratio.
    const Case cases[] = {{15.9155, 16}, {0.0795775, 0.082},  {1.0, 1.0},  {9.5, 9.1},
                          {9.6, 10},     {1.04, 1.0},         {1.06, 1.1}, {47e3, 47e3},
                          {3.148, 3.3},  {0.000123, 0.00012}, {999, 1000}};
    // The tolerance scales with the expected value, since the cases run from 0.00012 to 47e3 and
    // one absolute margin could not suit both.
    for (const Case& c : cases) EXPECT_NEAR(nearestE24(c.v), c.expected, 1e-12 * c.expected) << c.v;
}

TEST(E24Values, LeavesWhatIsNoValue) {
    EXPECT_EQ(nearestE24(0), 0);
    EXPECT_EQ(nearestE24(-5), -5);
    // NaN compares unequal even to itself, so EXPECT_EQ would fail here.
    EXPECT_TRUE(std::isnan(nearestE24(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(nearestE24(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
}

} // namespace
} // namespace velmora
