// The cascade evaluation of an eight-element network that mixes every kind
// of element, with the exclusive-or erase and puts of its arcs on the
// headless screen: at 100 points per arc (a full redraw), at one point per
// arc (one sweep step or Monte Carlo trial), and one regulation key from the
// press to the redrawn trajectory at 20 points per arc.

#include "chart/regulation.h"
#include "network/cascade.h"
#include "platform/program_reset.h"
#include "program/program.h"
#include "shell/start_up.h"
#include "ui/language.h"
#include "ui/screen_layout.h"

#include "support/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

namespace {

using velmora::g;

struct Element {
    char kind;
    double value;
    char connection;
    double impedanceParam, velocityFactor, attenuationDbPerM;
};

// Series and shunt lumped elements, a lossy line section, a series and a
// shunt stub, at 144 MHz.
constexpr std::array<Element, 8> mixedNetwork{{
    {'C', 12, 'P', 0, 0, 0},
    {'L', 0.047, 'S', 0, 0, 0},
    {'T', 0.31, '0', 75, 0.66, 0.4},
    {'Z', 33, 'S', -12, 0, 0},
    {'T', 0.12, '2', 50, 0.8, 0.1},
    {'L', 0.22, 'P', 0, 0, 0},
    {'T', 0.09, '3', 60, 0.7, 0.2},
    {'C', 27, 'S', 0, 0, 0},
}};

void setUpNetwork(double pointsPerArc) {
    velmora::resetProgram(nullptr);
    g.shell.language.assign(1, 'E');
    velmora::loadLanguageTexts();
    velmora::drawScreenFrame();
    velmora::showKeyLegend();
    velmora::makeSmallImages();
    g.network.z0Ohm = 50;
    g.network.f0MHz = 144;
    g.network.pointsPerArc = g.network.drawnPointsPerArc = pointsPerArc;
    g.shell.cfgPointsPerArc = pointsPerArc;
    g.network.nodeTable[0] = {0.31, -0.44, 1};
    for (size_t k = 1; k <= mixedNetwork.size(); ++k) {
        const Element& e = mixedNetwork[k - 1];
        g.network.elementTable[k][velmora::field::kindCode] = e.kind;
        g.network.elementTable[k][velmora::field::value] = e.value;
        g.network.elementTable[k][velmora::field::connectionCode] = e.connection;
        g.network.elementParams[k] = {e.impedanceParam, e.velocityFactor, e.attenuationDbPerM};
    }
    g.network.elementCount = mixedNetwork.size();
    g.network.evalFirst = 1;
    g.network.evalLast = g.network.elementCount;
    velmora::evaluateCascade(); // the arcs are on the screen, as after any change
}

// Every arc erased and drawn again, and the end mark moved.
void fullEvaluation(benchmark::State& state) {
    setUpNetwork(static_cast<double>(state.range(0)));
    const velmora::bench::AllocationsInLoop counted;
    for (auto _ : state) {
        g.network.evalFirst = 1;
        g.network.evalLast = g.network.elementCount;
        velmora::evaluateCascade();
    }
    counted.report(state);
    benchmark::DoNotOptimize(g.platform.screen.pixels.data());
}
BENCHMARK(fullEvaluation)->Arg(100)->Arg(1);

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
