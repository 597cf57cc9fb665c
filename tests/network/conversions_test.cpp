// The conversions between reflection coefficient, impedance and admittance.

#include "network/conversions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora {
namespace {

// Compares the two parts separately, so one failure still reports the other part. A tolerance of 0
// demands exact equality.
void expectNear(Complex got, Complex want, double tolerance, const char* what) {
    EXPECT_NEAR(got.re, want.re, tolerance) << what;
    EXPECT_NEAR(got.im, want.im, tolerance) << what;
}

TEST(Conversions, ChartLandmarks) {
    expectNear(gammaToImpedance({0, 0}), {1, 0}, 0, "centre is z = 1");
    expectNear(impedanceToGamma({0, 0}), {-1, 0}, 0, "short circuit");
    expectNear(admittanceToGamma({0, 0}), {1, 0}, 0, "open circuit");
    // By (z - 1)/(z + 1): j/(2 + j) = (1 + 2j)/5, which is 0.2 + 0.4j.
    expectNear(impedanceToGamma({1, 1}), {0.2, 0.4}, 1e-15, "z = 1 + j");
    expectNear(admittanceToGamma({1, 1}), {-0.2, -0.4}, 1e-15, "y = 1 + j lies opposite");
    expectNear(gammaToImpedance({0, 1}), {0, 1}, 1e-15, "Γ = j is z = j");
    expectNear(invertComplex({3, 4}), {0.12, -0.16}, 1e-16, "1/(3 + 4j)");
}

TEST(Conversions, RoundTripsAreTheIdentity) {
    // Asymmetric values, so that a swapped part or sign shows.
    const Complex points[] = {{0.3, -0.7}, {-0.55, 0.21}, {0.9, 0.05}, {-0.1, -0.95}};
    // No point is 1 or -1, where z or 1/z would divide by zero.
    for (const Complex gamma : points) {
        const Complex z = gammaToImpedance(gamma);
        expectNear(impedanceToGamma(z), gamma, 1e-13, "Γ -> z -> Γ");
        // Going through y = 1/z ties all four conversions to one another.
        expectNear(admittanceToGamma(invertComplex(z)), gamma, 1e-13, "Γ -> z -> y -> Γ");
        // The tolerance is absolute and z is larger than Γ: at Γ = 0.9 + 0.05j, |z| is about 17.
        expectNear(invertComplex(invertComplex(z)), z, 1e-12, "1/(1/z)");
    }
}

TEST(Conversions, PassiveImpedancesStayInsideTheUnitCircle) {
    // With R positive, |z - 1| is below |z + 1|; 0.01 + 40j comes closest to the rim, at about
    // 0.99999.
    for (const Complex z : {Complex{0.01, 40}, Complex{250, -3}, Complex{1, 0}}) {
        const Complex gamma = impedanceToGamma(z);
        EXPECT_LE(std::hypot(gamma.re, gamma.im), 1.0);
    }
}

} // namespace
} // namespace velmora
