// Printing numbers and texts: the number text and the picture formats alone,
// the number text of whole numbers (the counters of a sweep and of a Monte
// Carlo run), the sweep's f0 field, a picture-format print at a text position
// as the readout and the value panels do it, a plain text of 19 cells, and
// the shortest texts of the numbers a sweep file holds.

#include "platform/number_text.h"
#include "platform/program_reset.h"
#include "platform/shortest_number.h"
#include "platform/text.h"
#include "program/program.h"

#include "support/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <random>
#include <string_view>
#include <vector>

namespace {

// Values of the kinds the panels show: magnitudes, angles, ohms, picofarads.
constexpr std::array<double, 8> sampleValues{0.73205,  -47.1234, 1.0e23,    50.0004,
                                             -1.25e-4, 9.99996,  123456.78, 0.0};

// Frequencies of a sweep in MHz, as "#######.####" shows them.
constexpr std::array<double, 8> sweepFrequencies{14.2,     14.2003125, 145.5,    0.1357,
                                                 2450.125, 1.8,        432.0001, 28.0625};

void pictureTextAlone(benchmark::State& state) {
    size_t i = 0;
    const velmora::bench::AllocationsInLoop counted;
    for (auto _ : state) {
        velmora::NumberText t = velmora::pictureText("+#.####^^^^", sampleValues[i]);
        benchmark::DoNotOptimize(t);
        i = (i + 1) % sampleValues.size();
    }
    counted.report(state);
}
BENCHMARK(pictureTextAlone);

void pictureTextFixedField(benchmark::State& state) {
    size_t i = 0;
    const velmora::bench::AllocationsInLoop counted;
    for (auto _ : state) {
        velmora::NumberText t = velmora::pictureText("#######.####", sweepFrequencies[i]);
        benchmark::DoNotOptimize(t);
        i = (i + 1) % sweepFrequencies.size();
    }
    counted.report(state);
}
BENCHMARK(pictureTextFixedField);

void printUsingAtTextPosition(benchmark::State& state) {
    velmora::resetProgram(nullptr);
    size_t i = 0;
    const velmora::bench::AllocationsInLoop counted;
    for (auto _ : state) {
        velmora::locateText(22, 65);
        velmora::printUsing("+#.####^^^^", sampleValues[i]);
        i = (i + 1) % sampleValues.size();
    }
    counted.report(state);
    benchmark::DoNotOptimize(velmora::g.platform.screen.pixels.data());
}
BENCHMARK(printUsingAtTextPosition);

void numberTextAlone(benchmark::State& state) {
    size_t i = 0;
    const velmora::bench::AllocationsInLoop counted;
    for (auto _ : state) {
        velmora::NumberText t = velmora::numberText(sampleValues[i]);
        benchmark::DoNotOptimize(t);
        i = (i + 1) % sampleValues.size();
    }
    counted.report(state);
}
BENCHMARK(numberTextAlone);

// The counters run through 1 .. 99999.
void numberTextOfWholeNumber(benchmark::State& state) {
    double counter = 1;
    const velmora::bench::AllocationsInLoop counted;
    for (auto _ : state) {
        velmora::NumberText t = velmora::numberText(counter);
        benchmark::DoNotOptimize(t);
        counter = counter < 99999 ? counter + 1 : 1;
    }
    counted.report(state);
}
BENCHMARK(numberTextOfWholeNumber);

void printTextOf19Characters(benchmark::State& state) {
    velmora::resetProgram(nullptr);
    constexpr std::string_view text = "Sweep step 1234 of ";
    static_assert(text.size() == 19);
    const velmora::bench::AllocationsInLoop counted;
    for (auto _ : state) {
        velmora::locateText(23, 60);
        velmora::printText(text);
    }
    counted.report(state);
    benchmark::DoNotOptimize(velmora::g.platform.screen.pixels.data());
}
BENCHMARK(printTextOf19Characters);

// What a sweep file holds: reflection coefficients in (-1, 1) and the
// frequencies a sweep adds its step up to, 4096 of each in turn.
std::vector<double> sweepFileNumbers() {
    std::vector<double> values;
    std::mt19937_64 chance(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    double f = 50;
    for (int i = 0; i < 4096; ++i) {
        values.push_back(unit(chance));
        values.push_back(f);
        f += 0.0001;
    }
    return values;
}

// The shortest text of a sweep file's number: the program's own conversion
// (0) against the standard library's std::to_chars (1), the same bytes.
void shortestNumberText(benchmark::State& state) {
    const std::vector<double> values = sweepFileNumbers();
    const bool library = state.range(0) == 1;
    std::array<char, velmora::shortestNumberRoom> text{};
    size_t i = 0;
    const velmora::bench::AllocationsInLoop counted;
    for (auto _ : state) {
        const double v = values[i];
        char* end = library ? std::to_chars(text.data(), text.data() + text.size(), v).ptr
                            : velmora::writeShortestNumber(text.data(), v);
        benchmark::DoNotOptimize(end);
        benchmark::ClobberMemory();
        i = (i + 1) % values.size();
    }
    counted.report(state);
}
BENCHMARK(shortestNumberText)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
