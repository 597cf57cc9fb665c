#pragma once
// The application shell's data: the configuration only it reads, and the main
// loop's flags. What the folders below read of kvx.cfg is kept in their own
// state, where the shell puts it.

#include <array>
#include <cstdint>
#include <string>

namespace velmora {

struct ShellState {
    // Configuration (kvx.cfg)
    int16_t kbdRateRun = 32;      // repeat-rate code at start-up; 32 leaves it alone
    int16_t kbdRateExit = 32;     // repeat-rate code at quit
    std::string startNetworkFile; // opened instead of asking Z0 and f0 at the first start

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
