// One full readout: every quantity of the readout point computed and both
// panels printed, as after a run of cursor keys.

#include "chart/cursor_readout.h"
#include "platform/program_reset.h"
#include "program/program.h"
#include "ui/language.h"
#include "ui/screen_layout.h"

#include "support/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

namespace {

struct Point {
    double re, im;
};

// Ordinary points of the chart and two of its singular ones.
constexpr std::array<Point, 6> samplePoints{{
    {0.28448, 0.42442},
    {-0.5, 0.0},
    {0.71552, -0.00581},
    {0.0, 1.0},
    {1.0, 0.0},
    {-0.1, -0.3},
}};

void setUpProgram() {
    velmora::resetProgram(nullptr);
    velmora::g.ui.language.assign(1, 'E'); // English
    velmora::loadLanguageTexts();
    velmora::drawScreenFrame();
    velmora::g.network.z0Ohm = 50;
    velmora::g.network.f0MHz = 14.2;
}

void fullReadout(benchmark::State& state) {
    setUpProgram();
    size_t i = 0;
    const velmora::bench::AllocationsInLoop counted;
    for (auto _ : state) {
        // The panel nudges the readout point in place, so it is set afresh.
        velmora::g.chart.cursorGammaRe = samplePoints[i].re;
        velmora::g.chart.cursorGammaIm = samplePoints[i].im;
        velmora::showReadout();
        i = (i + 1) % samplePoints.size();
    }
    counted.report(state);
    benchmark::DoNotOptimize(velmora::g.platform.screen.pixels.data());
}
BENCHMARK(fullReadout);

void readoutAtCursorAfterMoves(benchmark::State& state) {
    setUpProgram();
    double x = 234;
    const velmora::bench::AllocationsInLoop counted;
    for (auto _ : state) {
        velmora::g.chart.cursorX = x;
        velmora::g.chart.cursorY = 120;
        velmora::readoutAtCursor();
        x = x < 460 ? x + 1 : 10;
    }
    counted.report(state);
    benchmark::DoNotOptimize(velmora::g.platform.screen.pixels.data());
}
BENCHMARK(readoutAtCursorAfterMoves);

} // namespace

BENCHMARK_MAIN();
