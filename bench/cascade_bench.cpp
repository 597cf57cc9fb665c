// The cascade evaluation of an eight-element network that mixes every kind
// of element, with the exclusive-or erase and puts of its arcs on the
// headless screen: at 100 points per arc (a full redraw), at one point per
// arc (one sweep step or Monte Carlo trial), both again with every L and C
// of a finite Q, and one regulation key from the press to the redrawn
// trajectory at 20 points per arc.

#include "chart/regulation.h"
#include "network/cascade.h"
#include "platform/program_reset.h"
#include "program/program.h"
#include "shell/start_up.h"
#include "ui/language.h"
#include "ui/screen_layout.h"

#include "support/allocation_counter.h"
#include "support/bench_network.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

namespace {

using velmora::g;

void setUpNetwork(double pointsPerArc) {
    velmora::bench::setUpMixedNetwork(pointsPerArc);
}

// The network as set up evaluated over and over from element 1.
void evaluateAgain(benchmark::State& state) {
    const velmora::bench::AllocationsInLoop counted;
    for (auto _ : state) {
        g.network.evalFirst = 1;
        g.network.evalLast = g.network.elementCount;
        velmora::evaluateCascade();
    }
    counted.report(state);
    benchmark::DoNotOptimize(g.platform.screen.pixels.data());
}

// Every arc erased and drawn again, and the end mark moved.
void fullEvaluation(benchmark::State& state) {
    setUpNetwork(static_cast<double>(state.range(0)));
    evaluateAgain(state);
}
BENCHMARK(fullEvaluation)->Arg(100)->Arg(1);

// The same with every L and C of a finite Q: their lossy steps.
void fullEvaluationLossy(benchmark::State& state) {
    velmora::bench::setUpLossyMixedNetwork(static_cast<double>(state.range(0)));
    evaluateAgain(state);
}
BENCHMARK(fullEvaluationLossy)->Arg(100)->Arg(1);

// "A" (raise element 1) as the main loop runs it: the key, its list line,
// then the deferred evaluation on the next pass that finds no key. "Z"
// follows, so the value stays put over the run.
void regulationKeyToRedraw(benchmark::State& state) {
    setUpNetwork(20);
    bool raise = true;
    const velmora::bench::AllocationsInLoop counted;
    for (auto _ : state) {
        if (raise) {
            velmora::raiseValue(1);
        } else {
            velmora::lowerValue(1);
        }
        raise = !raise;
        g.network.evalPending = 0;
        velmora::evaluateCascade();
    }
    counted.report(state);
    benchmark::DoNotOptimize(g.platform.screen.pixels.data());
}
BENCHMARK(regulationKeyToRedraw);

} // namespace

BENCHMARK_MAIN();
