// One update of the band view for the eight-element network of the cascade
// benchmarks: a changed element value (the shunt C, 1 % up and down in
// turns, as regulation keys would leave it), the old locus erased, the
// locus evaluated over 120 to 170 MHz, its pixels, ticks and labels
// collected and put on the headless screen.

#include "chart/band_state.h"
#include "chart/band_view.h"
#include "program/program.h"

#include "support/allocation_counter.h"
#include "support/bench_network.h"

#include <benchmark/benchmark.h>

namespace {

using velmora::g;

void bandLocusUpdate(benchmark::State& state) {
    velmora::bench::setUpMixedNetwork(20);
    velmora::BandState& band = g.chart.band;
    band.lowMHz = 120;
    band.highMHz = 170;
    band.on = 1;
    velmora::redrawBandViewIfChanged(); // the first drawing allocates its buffers once
    const double value = g.network.elementTable[1][1];
    bool raised = false;
    const velmora::bench::AllocationsInLoop counted;
    for (auto _ : state) {
        raised = !raised;
        g.network.elementTable[1][1] = raised ? value * 1.01 : value;
        velmora::redrawBandViewIfChanged();
    }
    counted.report(state);
    state.counters["locusPoints"] = static_cast<double>(band.locus.size());
    state.counters["pixels"] = static_cast<double>(band.drawn.size());
    benchmark::DoNotOptimize(g.platform.screen.pixels.data());
}
BENCHMARK(bandLocusUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
