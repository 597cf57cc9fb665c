#pragma once
// Test support for the start point from a measured load: a known load (30
// ohm in series with 0.04 uH) measured against 75 ohm as a one-port file,
// the English chart screen in a folder holding it, and the start point
// compared with the load's impedance formula.

#include "chart/start_point.h"
#include "platform/program_reset.h"
#include "program/program.h"
#include "support/chart_screen.h"
#include "support/scripted.h"
#include "support/watching_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

namespace velmora::test {

using Cx = std::complex<double>;

// The load: 30 ohm in series with 0.04 uH, measured against 75 ohm from 90
// to 110 MHz in steps of 2 MHz; the chart's Z0 is 50.
inline constexpr double loadR = 30;
inline constexpr double loadL = 0.04;
inline constexpr double fileReference = 75;
inline constexpr double z0 = 50;
inline constexpr double programPi = 3.1415927; // the reactance as the program's form I computes it

inline Cx loadImpedance(double fMHz) {
    return {loadR, 2 * programPi * fMHz * loadL};
}

inline Cx gammaAt(Cx z, double reference) {
    return (z - reference) / (z + reference);
}

inline Cx measuredS(int fMHz) {
    return gammaAt(loadImpedance(fMHz), fileReference);
}

inline std::string loadFile() {
    std::string text = "! 30 ohm + 40 nH\n# MHz S RI R 75\n";
    for (int f = 90; f <= 110; f += 2) {
        const Cx s = measuredS(f);
        text += std::to_string(f) + " " + shortest(s.real()) + " " + shortest(s.imag()) + "\n";
    }
    return text;
}

// The English chart screen at Z0 50 and f0 100 in a folder holding the
// measurement as 5.s1p, typing `script`.
struct MeasuredProgram {
    explicit MeasuredProgram(const std::string& script) : host(feederFor(script), 1000, "") {
        resetProgram(&host);
        englishChartScreen(z0, 100);
        g.output.signature = "R.Velmora";
        folder.write("5.s1p", loadFile());
    }
    ~MeasuredProgram() { g.platform.host = nullptr; }
    ScratchFolder folder;
    WatchingHost host;
};

inline Cx startPoint() {
    return {g.network.nodeTable[0][node::gammaRe], g.network.nodeTable[0][node::gammaIm]};
}

// The readout's display nudge (up to 2 parts in 100000) may move the point.
inline void expectStartAt(Cx expected) {
    const Cx got = startPoint();
    EXPECT_NEAR(got.real(), expected.real(), 1e-6 + 3e-5 * std::fabs(expected.real()));
    EXPECT_NEAR(got.imag(), expected.imag(), 1e-6 + 3e-5 * std::fabs(expected.imag()));
}

} // namespace velmora::test
