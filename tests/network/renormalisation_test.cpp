// Renormalisation between reference resistances, against the impedance.

#include "network/renormalisation.h"

#include <gtest/gtest.h>

#include <complex>

namespace velmora {
namespace {

using Cx = std::complex<double>;

Cx gammaOf(Cx z, double reference) {
    return (z - reference) / (z + reference);
}

// The open circuit has no finite impedance, and still its Γ is 1 at any Z0.
TEST(Renormalisation, KeepsOpenShortAndReferenceLoad) {
    struct Case {
        Complex s;
        Cx gamma;
    };
    const Case cases[] = {
        {{1, 0}, {1, 0}},                    // open
        {{-1, 0}, {-1, 0}},                  // short
        {{0, 0}, {(75.0 - 50) / (75 + 50)}}, // 75 ohm itself
        {{0.999999, 0}, gammaOf(75.0 * (1 + 0.999999) / (1 - 0.999999), 50)},
    };
    for (const Case& c : cases) {
        const Complex got = renormalisedGamma(c.s, 75, 50);
        EXPECT_NEAR(got.re, c.gamma.real(), 1e-12) << c.s.re;
        EXPECT_NEAR(got.im, c.gamma.imag(), 1e-12) << c.s.re;
    }
    const Complex open = renormalisedGamma({1, 0}, 75, 50);
    EXPECT_EQ(open.re, 1);
    EXPECT_EQ(open.im, 0);
}

} // namespace
} // namespace velmora
