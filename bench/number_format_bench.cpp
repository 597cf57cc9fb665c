// Printing numbers and texts: the number text and the picture formats alone,
// the number text of whole numbers (the counters of a sweep and of a Monte
// Carlo run), the sweep's f0 field, a picture-format print at a text position
// as the readout and the value panels do it, and a plain text of 19 cells.

#include "platform/number_text.h"
#include "platform/text.h"
#include "program/program.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string_view>

// Every heap allocation of the program counted, so that each benchmark can
// report how many happened inside its timed loop (none should).
namespace {
size_t allocations = 0;
}

void* operator new(size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

// Values of the kinds the panels show: magnitudes, angles, ohms, picofarads.
constexpr std::array<double, 8> sampleValues{0.73205,  -47.1234, 1.0e23,    50.0004,
                                             -1.25e-4, 9.99996,  123456.78, 0.0};

// Frequencies of a sweep in MHz, as "#######.####" shows them.
constexpr std::array<double, 8> sweepFrequencies{14.2,     14.2003125, 145.5,    0.1357,
                                                 2450.125, 1.8,        432.0001, 28.0625};

void reportAllocations(benchmark::State& state, size_t before) {
    state.counters["allocations"] = static_cast<double>(allocations - before);
}

void pictureTextAlone(benchmark::State& state) {
    size_t i = 0;
    const size_t before = allocations;
    for (auto _ : state) {
        velmora::NumberText t = velmora::pictureText("+#.####^^^^", sampleValues[i]);
        benchmark::DoNotOptimize(t);
        i = (i + 1) % sampleValues.size();
    }
    reportAllocations(state, before);
}
BENCHMARK(pictureTextAlone);

void pictureTextFixedField(benchmark::State& state) {
    size_t i = 0;
    const size_t before = allocations;
    for (auto _ : state) {
        velmora::NumberText t = velmora::pictureText("#######.####", sweepFrequencies[i]);
        benchmark::DoNotOptimize(t);
        i = (i + 1) % sweepFrequencies.size();
    }
    reportAllocations(state, before);
}
BENCHMARK(pictureTextFixedField);

void printUsingAtTextPosition(benchmark::State& state) {
    velmora::g = velmora::Program{};
    size_t i = 0;
    const size_t before = allocations;
    for (auto _ : state) {
        velmora::locateText(22, 65);
        velmora::printUsing("+#.####^^^^", sampleValues[i]);
        i = (i + 1) % sampleValues.size();
    }
    reportAllocations(state, before);
    benchmark::DoNotOptimize(velmora::g.platform.screen.pixels.data());
}
BENCHMARK(printUsingAtTextPosition);

void numberTextAlone(benchmark::State& state) {
    size_t i = 0;
    const size_t before = allocations;
    for (auto _ : state) {
        velmora::NumberText t = velmora::numberText(sampleValues[i]);
        benchmark::DoNotOptimize(t);
        i = (i + 1) % sampleValues.size();
    }
    reportAllocations(state, before);
}
BENCHMARK(numberTextAlone);

// The counters run through 1 .. 99999.
void numberTextOfWholeNumber(benchmark::State& state) {
    double counter = 1;
    const size_t before = allocations;
    for (auto _ : state) {
        velmora::NumberText t = velmora::numberText(counter);
        benchmark::DoNotOptimize(t);
        counter = counter < 99999 ? counter + 1 : 1;
    }
    reportAllocations(state, before);
}
BENCHMARK(numberTextOfWholeNumber);

void printTextOf19Characters(benchmark::State& state) {
    velmora::g = velmora::Program{};
    constexpr std::string_view text = "Sweep step 1234 of ";
    static_assert(text.size() == 19);
    const size_t before = allocations;
    for (auto _ : state) {
        velmora::locateText(23, 60);
        velmora::printText(text);
    }
    reportAllocations(state, before);
    benchmark::DoNotOptimize(velmora::g.platform.screen.pixels.data());
}
BENCHMARK(printTextOf19Characters);

} // namespace

BENCHMARK_MAIN();
