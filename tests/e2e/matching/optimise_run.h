#pragma once
// Test support for the band optimiser: the whole program run headless in a
// scratch folder on a key script, with its report's "optimize" lines.

#include "support/program_run.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velmora::test {

// Past the help page, Z0 = 50 and f0 = 100.
inline const std::string toChart = " 50{Enter}100{Enter}";

struct OptimiseRun {
    RunResult result;
    std::vector<nlohmann::json> optimisations; // the report's "optimize" lines
    std::vector<nlohmann::json> otherLines;    // the runs' lines
};

// `files` are copied into the folder first (a measured load as 1.s1p).
inline OptimiseRun runOptimiser(const std::string& script,
                                const std::vector<std::filesystem::path>& files = {},
                                const std::string& configuration = englishConfiguration) {
    ScratchFolder folder;
    folder.write("kvx.cfg", configuration);
    for (size_t i = 0; i < files.size(); ++i)
        std::filesystem::copy_file(files[i], folder.path() / (std::to_string(i + 1) + ".s1p"));
    OptimiseRun run;
    run.result = runHeadless(script, {"--idle-polls", "5", "--report", "report.jsonl"});
    for (const std::string& line : readLines(folder.path() / "report.jsonl")) {
        nlohmann::json j = nlohmann::json::parse(line);
        (j["kind"] == "optimize" ? run.optimisations : run.otherLines).push_back(j);
    }
    return run;
}

inline const std::filesystem::path fixtureFolder =
    std::filesystem::path(VELMORA_TEST_SOURCE_DIR) / "matching" / "fixtures";

} // namespace velmora::test
