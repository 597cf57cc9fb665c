/*
 * Runs the program from a test with scripted keys and collects its status, screen and trace;
 * cellsOf cuts a range of characters out of a UTF-8 row.
 */
#include "support/program_run.h"

#include "app/run_program.h"

#include <algorithm>
#include <cstddef>

namespace velmora::test {

std::string cellsOf(const std::string& utf8Row, int column, int length) {
    // A UTF-8 character starts at every byte that is not a continuation byte.
    std::vector<size_t> starts;
    for (size_t i = 0; i < utf8Row.size(); ++i)
        if ((static_cast<unsigned char>(utf8Row[i]) & 0xC0) != 0x80) starts.push_back(i);
    // The row's end closes the last character: "aé" gives the offsets 0, 1 and 3.
    starts.push_back(utf8Row.size());
    const size_t first = static_cast<size_t>(column - 1);
    const size_t last = std::min(first + static_cast<size_t>(length), starts.size() - 1);
    // For "aé", column 2 with length 5 is clipped to "é", while column 3 gives an empty string.
    if (first >= last) return {};
    return utf8Row.substr(starts[first], starts[last] - starts[first]);
}

RunResult runHeadless(const std::string& script, const std::vector<std::string>& extra) {
    std::vector<std::string> args{"--headless",     "--keys",  script,         "--text-dump",
                                  "run-screen.txt", "--trace", "run-trace.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult result;
    result.status = runProgram(args, buildDataFolder());
    result.screen = readLines("run-screen.txt");
    result.trace = readLines("run-trace.txt");
    return result;
}

} // namespace velmora::test
