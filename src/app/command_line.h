#pragma once
// The command line of the program.

#include <string>
#include <vector>

namespace velmora {

struct Options {
    bool headless = false;
    std::string keys;       // the key script, from --keys and --keys-file in order
    long idlePolls = 1000;  // headless: empty polls after the script before the end
    std::string screenshot; // indexed PNG of the final screen
    std::string textDump;   // 25 lines of the final screen's cells
    std::string trace;      // beeps, waits and the end
    std::string printer = "lpt1.prn";
    std::string s1p;             // a measured one-port load to start from
    std::string report;          // one JSON line appended per finished run
    std::string sweepTouchstone; // the last finished sweep as a one-port file
    std::string networkFile;     // a network file to open instead of asking Z0 and f0
    bool help = false;
    bool version = false;
};

// False with a message naming the offending argument for a usage error.
bool parseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error);

std::string usageText();
// "velmora" and the program's version.
std::string versionText();

} // namespace velmora
