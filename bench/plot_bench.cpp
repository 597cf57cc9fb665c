// The plot of the last run: drawing a sweep's plot after a hundred and after
// a million frequencies, and what a step or a trial adds to the run for it.

#include "analysis/plot_data.h"
#include "analysis/run_plot.h"
#include "platform/program_reset.h"
#include "program/program.h"
#include "ui/language.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using velmora::g;

// 60 ohm and a series 0.05 uH at Z0 = 50, at f MHz.
double swrAt(double fMHz) {
    const double x = 2 * M_PI * fMHz * 0.05;
    const double gamma = std::hypot(10, x) / std::hypot(110, x);
    return (1 + gamma) / (1 - gamma);
}

void startRun(velmora::RunKind kind) {
    velmora::resetProgram(nullptr);
    g.ui.language = "E";
    velmora::loadLanguageTexts();
    g.analysis.sweepStartMHz = 50;
    g.analysis.sweepStopMHz = 150;
    g.analysis.savedF0MHz = 100;
    g.analysis.runTally.kind = kind;
    velmora::beginPlotData(kind);
}

// A sweep of `steps` frequencies from 50 to 150 MHz, then its plot drawn.
void drawSweepPlot(benchmark::State& state) {
    const auto steps = static_cast<double>(state.range(0));
    startRun(velmora::RunKind::sweep);
    for (double k = 0; k < steps; ++k) {
        const double f = 50 + 100 * k / (steps - 1);
        velmora::plotRunStep(f, swrAt(f));
    }
    velmora::finishPlotData();
    for (auto _ : state) {
        velmora::drawRunPlot();
        benchmark::DoNotOptimize(g.platform.screen.pixels.data());
    }
}
BENCHMARK(drawSweepPlot)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The plot's share of one sweep step (kind 0) or one trial (kind 1).
void plotStep(benchmark::State& state) {
    const bool trials = state.range(0) == 1;
    startRun(trials ? velmora::RunKind::monteCarlo : velmora::RunKind::sweep);
    double f = 50;
    for (auto _ : state) {
        velmora::plotRunStep(f, 1 + (f - 50) / 25);
        f = f >= 150 ? 50 : f + 0.0001;
    }
    benchmark::DoNotOptimize(g.analysis.plot.sweep.frequencies);
}
BENCHMARK(plotStep)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
