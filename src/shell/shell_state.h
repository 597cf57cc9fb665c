#pragma once
// The application shell's data: constants and configuration, and the main
// loop's flags.

#include <array>
#include <cstdint>
#include <string>

namespace velmora {

struct ShellState {
    // Constants
    double pi = 3.1415927;
    double twoPi = 2 * 3.1415927;
    double degPerRad = 57.29578;

    // Configuration (kvx.cfg)
    double lightSpeed = 299.792; // metre·MHz
    double cfgPointsPerArc = 20;
    std::string dataPath;            // put in front of every network file name
    std::string language;            // "I" or "E" once chosen
    int16_t kbdRateRun = 32;         // repeat-rate code at start-up; 32 leaves it alone
    int16_t kbdRateExit = 32;        // repeat-rate code at quit
    std::string signature;           // first line of every network file
    std::string installedDataFolder; // the program's own folder (kvx.pic); empty if unknown
    std::string startNetworkFile;    // opened instead of asking Z0 and f0 at the first start

    // Main loop
    int16_t cursorMoved = 0;   // 1: cursor moved, readout not yet refreshed
    int16_t quitConfirmed = 0; // 1: the loop ends
    // 1: the button went down in the chart and is held; the readout waits.
    int16_t pointerDrag = 0;
    // The screen's change count when the network was last compared with the
    // undo history's committed state.
    uint32_t committedScreenChange = 0;
};

} // namespace velmora
