#pragma once
// Whole headless processes timed as a user meets them: each iteration starts
// the velmora executable with a key script (posix_spawn) and waits for it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::bench {

// A folder of its own under the temporary folder, made once, whose kvx.cfg
// picks English with the default points per arc.
const std::filesystem::path& englishRunFolder(const std::string& name);

// Every iteration runs `executable --headless --idle-polls 1 --keys keys
// options...` in `folder` and waits for it; the files named in `written`
// are removed before each run (untimed). An exit other than 0 stops the
// benchmark with an error. The counter peakRssMiB is the largest resident
// size of the processes, as the kernel reports it when they are waited for.
void runProcesses(benchmark::State& state, const std::string& executable,
                  const std::filesystem::path& folder, const std::string& keys,
                  const std::vector<std::string>& options = {},
                  const std::vector<std::string>& written = {});

} // namespace velmora::bench
