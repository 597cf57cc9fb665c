// Switching a chart diagram: one pass over the overlay's words with a
// read-modify-write of one plane byte per column word.

#include "chart/picture_file.h"
#include "platform/program_reset.h"
#include "program/program.h"
#include "ui/screen_layout.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The generated picture file of the build, as the program loads it.
void setUpProgram() {
    velmora::resetProgram(nullptr);
    velmora::g.chart.installedDataFolder = VELMORA_DATA_DIR;
    velmora::g.chart.overlayWordCounts = {10257, 10238, 6052};
    velmora::loadPictureFile();
    velmora::drawScreenFrame();
}

void toggleDiagram(benchmark::State& state) {
    setUpProgram();
    const auto k = static_cast<int16_t>(state.range(0));
    for (auto _ : state) {
        velmora::toggleOverlay(k);
        benchmark::DoNotOptimize(velmora::g.platform.screen.pixels.data());
    }
}
BENCHMARK(toggleDiagram)->Arg(0)->Arg(2);

} // namespace

BENCHMARK_MAIN();
