// The band optimiser (ctrl-O): one evaluation of its objective (the network
// at 21 frequencies of the band, one point per arc, no drawing) in the
// program, and the whole process as a user meets it — start-up, the network
// typed in, ctrl-O over 90..110 MHz until the search ends, the result shown
// (the run ends at the first empty poll after the script, while the result
// waits for a key). The baselines are the same processes without ctrl-O.
//
// The load is a 12 - j30 ohm antenna; the networks are a four-element LC
// ladder and eight elements mixing lossy line sections and stubs with L and
// C. Beside them the same networks with every L and C of Q 30, which the
// optimiser judges by their loss from the two-port: one evaluation, and the
// whole search in the program for both kinds of part.

#include "matching/band_objective.h"
#include "matching/band_optimiser.h"
#include "network/conversions.h"
#include "platform/program_reset.h"
#include "program/program.h"

#include "support/allocation_counter.h"
#include "support/bench_network.h"
#include "support/process_run.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace {

using velmora::g;

using velmora::bench::Element;

const std::vector<Element> ladder{
    {'L', 0.05, 'S', 0, 0, 0},
    {'C', 30, 'P', 0, 0, 0},
    {'L', 0.05, 'S', 0, 0, 0},
    {'C', 30, 'P', 0, 0, 0},
};

const std::vector<Element> mixed{
    {'T', 0.1, '0', 50, 0.66, 0.05}, {'T', 0.1, '3', 50, 0.66, 0.05},
    {'L', 0.05, 'S', 0, 0, 0},       {'C', 30, 'P', 0, 0, 0},
    {'T', 0.1, '0', 35, 0.66, 0.05}, {'T', 0.1, '4', 50, 0.66, 0.05},
    {'L', 0.05, 'S', 0, 0, 0},       {'C', 30, 'P', 0, 0, 0},
};

const std::vector<Element>& network(int elements) {
    return elements == 4 ? ladder : mixed;
}

// --- in the program ----------------------------------------------------------------

// The quality factor of the lossy parts.
constexpr double partQuality = 30;

// The network, every L and C of it with Q partQuality where `lossy`.
void setUpNetwork(const std::vector<Element>& elements, bool lossy = false) {
    velmora::resetProgram(nullptr);
    g.network.z0Ohm = 50;
    g.network.f0MHz = 100;
    const velmora::Complex load = velmora::impedanceToGamma({12.0 / 50, -30.0 / 50});
    g.network.nodeTable[0] = {load.re, load.im, 1};
    velmora::bench::putElements(elements);
    for (size_t k = 1; lossy && k <= elements.size(); ++k) {
        auto& row = g.network.elementTable[k];
        const double kind = row[velmora::field::kindCode];
        if (kind == 'L' || kind == 'C') row[velmora::field::spare3] = partQuality;
    }
}

velmora::BandObjective band() {
    std::array<double, velmora::bandFrequencyCount> f{};
    velmora::bandFrequencies(90, 110, f);
    return velmora::bandObjective(f);
}

// One evaluation of the objective: 21 frequencies, every element once each.
void evaluateOnce(benchmark::State& state, bool lossy) {
    setUpNetwork(network(static_cast<int>(state.range(0))), lossy);
    const velmora::BandObjective o = band();
    velmora::ElementValues values = o.values;
    const velmora::bench::AllocationsInLoop counted;
    for (auto _ : state) {
        values[0] *= 1.0000001; // a new point each time, as the search makes
        benchmark::DoNotOptimize(velmora::evaluateBand(o, values));
    }
    counted.report(state);
}

void bandEvaluation(benchmark::State& state) {
    evaluateOnce(state, false);
}
BENCHMARK(bandEvaluation)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

void lossyBandEvaluation(benchmark::State& state) {
    evaluateOnce(state, true);
}
BENCHMARK(lossyBandEvaluation)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

// The whole search, in the program, with its evaluations counted.
void searchOnce(benchmark::State& state, bool lossy) {
    setUpNetwork(network(static_cast<int>(state.range(0))), lossy);
    const velmora::BandObjective o = band();
    int evaluations = 0;
    for (auto _ : state) {
        const velmora::BandOptimum best = velmora::findBandOptimum(o);
        evaluations = best.evaluations;
        benchmark::DoNotOptimize(best.figures);
    }
    state.counters["evaluations"] = evaluations;
}

void bandSearch(benchmark::State& state) {
    searchOnce(state, false);
}
BENCHMARK(bandSearch)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

void lossyBandSearch(benchmark::State& state) {
    searchOnce(state, true);
}
BENCHMARK(lossyBandSearch)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// --- the whole process ---------------------------------------------------------------

std::string typedNetwork(const std::vector<Element>& elements) {
    std::string keys = " 50{Enter}100{Enter}II12{Enter}X-30{Enter}";
    for (const Element& e : elements) {
        const auto number = [](double v) {
            std::string text = std::to_string(v);
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.') text.pop_back();
            return text;
        };
        keys += "{F8}" + std::string(1, e.kind) + number(e.value) + "{Enter}";
        if (e.kind == 'T')
            keys += number(e.impedanceParam) + "{Enter}" + number(e.velocityFactor) + "{Enter}" +
                    number(e.attenuationDbPerM) + "{Enter}";
        keys += std::string(1, e.connection);
    }
    return keys;
}

void runProgram(benchmark::State& state, const std::string& keys) {
    velmora::bench::runProcesses(state, VELMORA_EXECUTABLE,
                                 velmora::bench::englishRunFolder("velmora-optimise-bench"), keys);
}

void baseline(benchmark::State& state) {
    runProgram(state, typedNetwork(network(static_cast<int>(state.range(0)))));
}
BENCHMARK(baseline)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void optimise(benchmark::State& state) {
    runProgram(state, typedNetwork(network(static_cast<int>(state.range(0)))) +
                          "{Ctrl-O}90{Enter}110{Enter}");
}
BENCHMARK(optimise)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

} // namespace

BENCHMARK_MAIN();
