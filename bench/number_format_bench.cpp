// Printing numbers: the picture format alone, and a picture-format print at
// a text position as the readout and the value panels do it.

#include "platform/number_text.h"
#include "platform/text.h"
#include "program/program.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

// Values of the kinds the panels show: magnitudes, angles, ohms, picofarads.
constexpr std::array<double, 8> sampleValues{0.73205,  -47.1234, 1.0e23,    50.0004,
                                             -1.25e-4, 9.99996,  123456.78, 0.0};

void pictureTextAlone(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        velmora::NumberText t = velmora::pictureText("+#.####^^^^", sampleValues[i]);
        benchmark::DoNotOptimize(t);
        i = (i + 1) % sampleValues.size();
    }
}
BENCHMARK(pictureTextAlone);

void printUsingAtTextPosition(benchmark::State& state) {
    velmora::g = velmora::Program{};
    size_t i = 0;
    for (auto _ : state) {
        velmora::locateText(22, 65);
        velmora::printUsing("+#.####^^^^", sampleValues[i]);
        i = (i + 1) % sampleValues.size();
    }
    benchmark::DoNotOptimize(velmora::g.platform.screen.pixels.data());
}
BENCHMARK(printUsingAtTextPosition);

void numberTextAlone(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        velmora::NumberText t = velmora::numberText(sampleValues[i]);
        benchmark::DoNotOptimize(t);
        i = (i + 1) % sampleValues.size();
    }
}
BENCHMARK(numberTextAlone);

} // namespace

BENCHMARK_MAIN();
