// Whole headless processes as a user meets them: the velmora executable
// started with a key script that answers every prompt — start-up, Z0 = 50,
// f0 = 100, the eight-element network of the cascade benchmark typed in with
// F8 — then a Monte Carlo run or a sweep; the run ends after the first empty
// poll once the script is used up (a quit typed ahead would be taken by the
// run's key checks). Each
// iteration spawns the program and waits for it; the baseline is the same
// process without the run, so the difference divided by the steps is the cost
// of one step. peakRssMiB is the largest resident size of the processes, as
// the kernel reports it when they are waited for.

#include "support/process_run.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The folder the runs start in: English, default points per arc.
const std::filesystem::path& runFolder() {
    return velmora::bench::englishRunFolder("velmora-process-bench");
}

// Past the help page, Z0 and f0, a start point off the centre (form C), and
// the eight elements: the shunt C, the series L, the lossy 75 ohm section, the
// series R + jX, the series shorted stub, the shunt L, the shunt open stub and
// the series C.
const std::string network = " 50{Enter}100{Enter}"
                            "IC0.54{Enter}-55{Enter}"
                            "{F8}C12{Enter}P"
                            "{F8}L0.047{Enter}S"
                            "{F8}T0.31{Enter}75{Enter}0.66{Enter}0.4{Enter}0"
                            "{F8}Z33{Enter}-12{Enter}S"
                            "{F8}T0.12{Enter}50{Enter}0.8{Enter}0.1{Enter}2"
                            "{F8}L0.22{Enter}P"
                            "{F8}T0.09{Enter}60{Enter}0.7{Enter}0.2{Enter}3"
                            "{F8}C27{Enter}S";

// Files the program writes are removed before each run.
void runProgram(benchmark::State& state, const std::string& keys,
                const std::vector<std::string>& options = {},
                const std::vector<std::string>& written = {}) {
    velmora::bench::runProcesses(state, VELMORA_EXECUTABLE, runFolder(), keys, options, written);
}

void baseline(benchmark::State& state) {
    runProgram(state, network);
}
BENCHMARK(baseline)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// F10, every tolerance 5 %, N = 99999.
void monteCarlo99999(benchmark::State& state) {
    runProgram(state, network + "{F10}5{Enter}5{Enter}5{Enter}5{Enter}5{Enter}99999{Enter}");
}
BENCHMARK(monteCarlo99999)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The same run with the band view on over 90 to 110 MHz (the load fixed):
// every trial also evaluated at the band's 21 frequencies.
void monteCarlo99999BandView(benchmark::State& state) {
    runProgram(state, network + "{Ctrl-B}90{Enter}110{Enter}F" +
                          "{F10}5{Enter}5{Enter}5{Enter}5{Enter}5{Enter}99999{Enter}");
}
BENCHMARK(monteCarlo99999BandView)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The band view drawn, without a run: the baseline of the one above.
void baselineBandView(benchmark::State& state) {
    runProgram(state, network + "{Ctrl-B}90{Enter}110{Enter}F");
}
BENCHMARK(baselineBandView)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// !, 10 000 frequencies from 50 MHz in steps of 0.01 MHz.
void sweep10000(benchmark::State& state) {
    runProgram(state, network + "!50{Enter}149.995{Enter}0.01{Enter}");
}
BENCHMARK(sweep10000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The same sweep with a report line and a Touchstone file of every step:
// 1.1 MB and 0.6 MB written.
void sweep10000Files(benchmark::State& state) {
    const std::vector<std::string> files{"runs.jsonl", "last.s1p"};
    runProgram(state, network + "!50{Enter}149.995{Enter}0.01{Enter}",
               {"--report", files[0], "--sweep-touchstone", files[1]}, files);
    for (const std::string& file : files) std::filesystem::remove(runFolder() / file);
}
BENCHMARK(sweep10000Files)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The same sweep in steps of 0.0001 MHz, 999 999 frequencies (the sum of
// the steps passes 149.9999 just before the millionth), without files.
void sweep1000000(benchmark::State& state) {
    runProgram(state, network + "!50{Enter}149.9999{Enter}0.0001{Enter}");
}
BENCHMARK(sweep1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The same sweep in steps of 0.0001 MHz, 999 999 frequencies (the sum of
// the steps passes 149.9999 just before the millionth), with a report line
// and a Touchstone file of every step: 107 MiB and 57 MiB written.
void sweep1000000Files(benchmark::State& state) {
    const std::vector<std::string> files{"runs.jsonl", "last.s1p"};
    runProgram(state, network + "!50{Enter}149.9999{Enter}0.0001{Enter}",
               {"--report", files[0], "--sweep-touchstone", files[1]}, files);
    for (const std::string& file : files) std::filesystem::remove(runFolder() / file);
}
BENCHMARK(sweep1000000Files)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
