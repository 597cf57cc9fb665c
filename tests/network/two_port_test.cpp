// The network as a two-port. Lossless networks against the program's own
// cascade (all power the network accepts reaches the load); lossy ones
// against a reference written here in ohms and volts with std::complex
// chain matrices: a 1 V source behind Z0, the load current, P = |I|²·R.

#include "network/end_point.h"
#include "network/two_port.h"
#include "program/program.h"
#include "support/network_fixture.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>
#include <vector>

namespace velmora {
namespace {

using cplx = std::complex<double>;
using test::ElementSpec;

constexpr double programPi = 3.1415927;
constexpr double lightSpeed = 299.792;

struct QElement {
    ElementSpec e;
    double q = 0;
};

struct NetworkCase {
    const char* name;
    double z0;
    double f0;
    Complex start;
    std::vector<QElement> elements;
    // Of G_T against the cascade's end point: a stub's end there is an open
    // or a short moved just inside the chart, a resistance of some 1e12 or
    // 1e-12 of Z0 that takes its own share of the power.
    double tolerance = 1e-12;
};

void buildNetwork(const NetworkCase& c) {
    test::blankChart(c.z0, c.f0, 10);
    test::setStart(c.start);
    g.network.elementTable = {};
    g.network.elementCount = 0;
    for (size_t i = 0; i < c.elements.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        test::setElement(k, c.elements[i].e);
        g.network.elementTable[static_cast<size_t>(k)][field::spare3] = c.elements[i].q;
    }
    test::evaluateFrom(1);
}

double magnitudeSquared(Complex z) {
    return z.re * z.re + z.im * z.im;
}

const double eighthWave = lightSpeed / 100 / 8; // metres at 100 MHz

// Every kind and connection, lossless: Z of no resistance, ideal L and C,
// lines of no attenuation.
const NetworkCase losslessCases[] = {
    {"series and parallel Z reactances",
     50,
     100,
     {0.3, -0.2},
     {{{'Z', 0, 'S', 35}}, {{'Z', 0, 'P', -80}}}},
    {"L and C in series and in parallel",
     50,
     100,
     {-0.4, 0.25},
     {{{'L', 0.05, 'S'}}, {{'C', 22, 'P'}}, {{'C', 47, 'S'}}, {{'L', 0.1, 'P'}}}},
    {"line section and the four stubs",
     75,
     100,
     {0.5, 0.1},
     {{{'T', eighthWave * 0.7, '0', 60, 0.8}},
      {{'T', eighthWave * 0.4, '1', 90, 0.66}},
      {{'T', eighthWave * 0.3, '2', 50, 1}},
      {{'T', eighthWave * 0.9, '3', 100, 0.7}},
      {{'T', eighthWave * 1.3, '4', 40, 0.9}}},
     1e-10},
    {"a matched start through a mixed network",
     50,
     433,
     {0, 0},
     {{{'C', 3.3, 'P'}}, {{'T', 0.1, '0', 35, 0.67}}, {{'L', 0.02, 'S'}}}},
    {"a start point near the rim", 50, 10, {0.7, 0.6}, {{{'L', 1.2, 'S'}}}},
    {"no element", 50, 100, {0.2, -0.6}, {}},
};

TEST(TwoPort, LosslessGainIsOneLessTheEndPointsReflection) {
    test::ScriptedProgram prog;
    for (const NetworkCase& c : losslessCases) {
        SCOPED_TRACE(c.name);
        buildNetwork(c);
        const Complex end = endPointGamma();
        const TransducerLoss loss = networkTransducerLoss();
        EXPECT_NEAR(loss.gain, 1 - magnitudeSquared(end), c.tolerance);
        EXPECT_NEAR(loss.mismatchDb, -10 * std::log10(1 - magnitudeSquared(end)), 1e-9);
        EXPECT_NEAR(loss.dissipatedDb, 0, 1e-9);
    }
}

// --- The reference, in ohms --------------------------------------------

struct Abcd {
    cplx a, b, c, d;
};

Abcd times(const Abcd& m, const Abcd& n) {
    return {m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d, m.c * n.a + m.d * n.c,
            m.c * n.b + m.d * n.d};
}

// The element's impedance (lumped kinds) in ohm at f0, with its Q.
cplx lumpedImpedance(const QElement& el, double f0) {
    const double omega = 2 * programPi * f0 * 1e6;
    const double q = el.q > 0 && std::isfinite(el.q) ? el.q : 0;
    const auto lossy = [q](double x) { return cplx(q > 0 ? std::fabs(x) / q : 0, x); };
    switch (el.e.kind) {
    case 'L':
        return lossy(omega * el.e.value * 1e-6);
    case 'C':
        return lossy(-1 / (omega * el.e.value * 1e-12));
    default:
        return {el.e.value, el.e.impedanceParam};
    }
}

Abcd referenceLine(const ElementSpec& e, double f0) {
    const double beta = 2 * programPi * f0 / lightSpeed;
    const double alpha = e.attenuationDbPerM / 8.68589;
    const cplx gl = cplx(alpha, beta) * (e.value / e.velocityFactor);
    const double zl = e.impedanceParam;
    switch (e.connection) {
    case '1':
        return {1.0, zl / std::tanh(gl), 0.0, 1.0};
    case '2':
        return {1.0, zl * std::tanh(gl), 0.0, 1.0};
    case '3':
        return {1.0, 0.0, std::tanh(gl) / zl, 1.0};
    case '4':
        return {1.0, 0.0, 1.0 / (zl * std::tanh(gl)), 1.0};
    default:
        return {std::cosh(gl), zl * std::sinh(gl), std::sinh(gl) / zl, std::cosh(gl)};
    }
}

Abcd referenceElement(const QElement& el, double f0) {
    if (el.e.kind == 'T') return referenceLine(el.e, f0);
    const cplx z = lumpedImpedance(el, f0);
    if (el.e.connection == 'S') return {1.0, z, 0.0, 1.0};
    return {1.0, 0.0, 1.0 / z, 1.0};
}

// P_load / P_available: 1 V behind Z0 into the network ended in the load.
double referenceGain(const NetworkCase& c) {
    Abcd m{1.0, 0.0, 0.0, 1.0};
    for (size_t i = c.elements.size(); i-- > 0;)
        m = times(m, referenceElement(c.elements[i], c.f0));
    const cplx gl(c.start.re, c.start.im);
    const cplx zLoad = c.z0 * (1.0 + gl) / (1.0 - gl);
    // V1 = A·V2 + B·I2, I1 = C·V2 + D·I2, V2 = I2·ZL, 1 = V1 + Z0·I1.
    const cplx iLoad = 1.0 / (m.a * zLoad + m.b + c.z0 * (m.c * zLoad + m.d));
    const double loadPower = std::norm(iLoad) * zLoad.real();
    return loadPower / (1 / (4 * c.z0));
}

// Every kind of loss, alone and together.
const NetworkCase lossyCases[] = {
    {"series Z with resistance", 50, 100, {0.2, 0.3}, {{{'Z', 12, 'S', 20}}}},
    {"parallel Z with resistance", 50, 100, {-0.3, 0.1}, {{{'Z', 150, 'P', -60}}}},
    {"series L of Q 40", 50, 100, {0.1, -0.5}, {{{'L', 0.08, 'S'}, 40}}},
    {"parallel L of Q 25", 75, 30, {0.4, 0.2}, {{{'L', 0.3, 'P'}, 25}}},
    {"series C of Q 200", 50, 250, {-0.2, -0.2}, {{{'C', 6.8, 'S'}, 200}}},
    {"parallel C of Q 15", 50, 100, {0.6, 0}, {{{'C', 33, 'P'}, 15}}},
    {"lossy line section", 50, 100, {0.3, 0.4}, {{{'T', 1.7, '0', 75, 0.66, 0.4}}}},
    {"lossy open and shorted stubs in series",
     50,
     100,
     {0.1, 0.1},
     {{{'T', eighthWave * 0.6, '1', 60, 0.8, 1.5}}, {{'T', eighthWave * 0.5, '2', 90, 0.7, 2}}}},
    {"lossy open and shorted stubs in parallel",
     50,
     100,
     {-0.2, 0.3},
     {{{'T', eighthWave * 0.8, '3', 50, 0.9, 0.8}}, {{'T', eighthWave * 1.1, '4', 70, 0.8, 3}}}},
    {"an L-network of real parts into a complex load",
     50,
     144,
     {0.55, -0.35},
     {{{'C', 12, 'P'}, 80},
      {{'L', 0.09, 'S'}, 60},
      {{'Z', 2.5, 'S', 0}},
      {{'T', 0.4, '0', 50, 0.7, 0.2}}}},
};

TEST(TwoPort, LossyGainAgreesWithTheReference) {
    test::ScriptedProgram prog;
    for (const NetworkCase& c : lossyCases) {
        SCOPED_TRACE(c.name);
        buildNetwork(c);
        const TransducerLoss loss = networkTransducerLoss();
        const double expected = referenceGain(c);
        EXPECT_NEAR(loss.gain, expected, 1e-12 * expected);
        // The losses take their share of what the network accepts.
        EXPECT_GT(loss.dissipatedDb, 1e-6);
        EXPECT_NEAR(loss.mismatchDb + loss.dissipatedDb, -10 * std::log10(expected), 1e-9);
    }
}

bool hasStub(const NetworkCase& c) {
    for (const QElement& el : c.elements)
        if (el.e.kind == 'T' && el.e.connection != '0') return true;
    return false;
}

// The source-side Γ of the matrix is the cascade's own end point, every
// loss included (L and C with their Q, Z with resistance, lossy lines); a
// stub's end is an open or a short just inside the chart in the cascade.
TEST(TwoPort, SourceSideGammaIsTheCascadesEndPoint) {
    test::ScriptedProgram prog;
    std::vector<NetworkCase> all(std::begin(losslessCases), std::end(losslessCases));
    all.insert(all.end(), std::begin(lossyCases), std::end(lossyCases));
    for (const NetworkCase& c : all) {
        SCOPED_TRACE(c.name);
        buildNetwork(c);
        const Complex end = endPointGamma();
        const ElementSetting at = currentElementSetting();
        const Complex fromMatrix = sourceSideGamma(cascadeChainMatrix(at), test::nodeGamma(0));
        const double tolerance = hasStub(c) ? 1e-9 : 1e-12;
        EXPECT_NEAR(fromMatrix.re, end.re, tolerance);
        EXPECT_NEAR(fromMatrix.im, end.im, tolerance);
    }
}

TEST(TwoPort, AQualityFactorThatIsNoPositiveNumberIsIdeal) {
    test::ScriptedProgram prog;
    const NetworkCase idealCase{
        "ideal", 50, 100, {0.3, 0.2}, {{{'L', 0.05, 'S'}}, {{'C', 20, 'P'}}}};
    buildNetwork(idealCase);
    const double ideal = networkTransducerLoss().gain;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double q : {-5.0, nan, inf, -inf}) {
        SCOPED_TRACE(q);
        NetworkCase c = idealCase;
        for (QElement& el : c.elements) el.q = q;
        buildNetwork(c);
        EXPECT_EQ(networkTransducerLoss().gain, ideal);
    }
}

} // namespace
} // namespace velmora
