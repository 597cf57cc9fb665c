// The cascade evaluation in the browser: the eight-element network of
// bench/cascade_bench.cpp (every kind of element, three lossy lines, on the
// chart screen with its small images), evaluated from element 1 over and
// over, at 100 points per arc (a full redraw: 800 points, 1600 one-pixel
// puts and the end mark) and at one point per arc (the unit of a sweep step
// and a Monte Carlo trial). Each figure is the median of ten rounds of at
// least 0.2 s; the page prints them as "name microseconds" lines and then
// "done" (bench/web/run.mjs reads them).

#include "network/cascade.h"
#include "platform/program_reset.h"
#include "program/program.h"
#include "shell/start_up.h"
#include "ui/language.h"
#include "ui/screen_layout.h"

#include "support/bench_network.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace {

using velmora::g;

void setUpNetwork(double pointsPerArc) {
    velmora::bench::setUpMixedNetwork(pointsPerArc);
}

void evaluate(long times) {
    for (long i = 0; i < times; ++i) {
        g.network.evalFirst = 1;
        g.network.evalLast = g.network.elementCount;
        velmora::evaluateCascade();
    }
}

// Microseconds per evaluation: the median of ten rounds.
double fullEvaluation(double pointsPerArc) {
    setUpNetwork(pointsPerArc);
    constexpr double roundMs = 200;
    long times = 1;
    for (;;) { // as many evaluations as make a round
        const double start = emscripten_get_now();
        evaluate(times);
        if (emscripten_get_now() - start >= roundMs / 4) break;
        times *= 2;
    }
    times *= 4;
    std::vector<double> rounds;
    for (int r = 0; r < 10; ++r) {
        const double start = emscripten_get_now();
        evaluate(times);
        rounds.push_back((emscripten_get_now() - start) * 1000.0 / static_cast<double>(times));
    }
    std::sort(rounds.begin(), rounds.end());
    return (rounds[4] + rounds[5]) / 2;
}

} // namespace

int main() {
    std::printf("fullEvaluation/100 %.3f\n", fullEvaluation(100));
    std::printf("fullEvaluation/1 %.3f\n", fullEvaluation(1));
    std::printf("done\n");
    return 0;
}
