// The main loop and its prompt, restart and quit commands.

#include "shell/main_loop.h"

#include "chart/band_view.h"
#include "chart/cursor_readout.h"
#include "chart/end_point_title.h"
#include "chart/network_history.h"
#include "network/cascade.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "program/program.h"
#include "shell/key_map.h"
#include "shell/pointer_input.h"
#include "shell/start_up.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

namespace velmora {

namespace {

constexpr int confirmationCycles = 100;
constexpr int pollsPerBlinkPhase = 1000;

// One blink phase: the block in a colour, then up to 1000 polls.
std::string blinkPhase(int colour) {
    setTextColour(colour);
    locateText(promptSecondRow, promptColumn);
    printText("        \xFE         ");
    for (int i = 0; i < pollsPerBlinkPhase; ++i) {
        std::string key = pollKey();
        if (!key.empty()) return key;
    }
    return {};
}

bool confirmed(const std::string& key) {
    return key == "y" || key == "Y";
}

// The poll of a pass is the one place where the pointer is heard: its events
// anywhere else (a question, a run, a page over the chart) are dropped.
std::string pollWithPointer() {
    listenToPointer(true);
    std::string key = pollKey();
    listenToPointer(false);
    return key;
}

void serveFunctionKeysEndingDrag() {
    if (serveFunctionKeys()) endPointerDrag();
}

// Once the evaluations of the keys taken are done, a changed network is an
// undo step. A pass that drew nothing changed nothing, so the network is
// compared only after the screen changed.
void commitAfterChange() {
    if (g.network.evalPending == 1) return;
    const auto changes = g.platform.screen.changeCount;
    if (changes == g.shell.committedScreenChange) return;
    g.shell.committedScreenChange = changes;
    commitNetworkChange();
}

void passOnce() {
    std::string key = pollWithPointer();
    // A function key pressed while the keyboard was polled is served between
    // the poll and the rest of the pass; the other steps poll nothing, so no
    // press can come between them.
    serveFunctionKeysEndingDrag();
    if (key.empty()) {
        // A pointer event heard by the poll: cursor moves, or a key.
        PointerEvent pointer;
        if (takePointerEvent(pointer) && followPointer(pointer, key)) return;
    }
    if (!key.empty()) endPointerDrag();
    const KeyBinding* binding = mainLoopKey(key);
    // A cursor key moves the cursor and defers the readout.
    if (binding != nullptr && binding->source == KeySource::cursor) {
        binding->handler();
        return;
    }
    // While the button is held the readout waits for its release.
    if (g.shell.cursorMoved == 1 && g.shell.pointerDrag == 0) {
        // The key that ends a run of cursor keys only brings the readout up
        // to date; it is not looked at again.
        g.shell.cursorMoved = 0;
        readoutAtCursor();
        return;
    }
    if (binding != nullptr) {
        binding->handler();
        return;
    }
    if (g.network.evalPending == 1) {
        g.network.evalPending = 0;
        evaluateCascade();
    }
    // Like the evaluation, the band view and the title wait for the keys
    // typed ahead: one of each after a burst, before the next key is waited
    // for (the title shows the band's worst SWR as drawn).
    redrawBandViewIfChanged();
    showDueEndPointTitle();
}

} // namespace

void mainLoopPass() {
    passOnce();
    commitAfterChange();
}

void mainLoop() {
    setPointerCrosshairArea(chartViewLeft, chartViewTop, chartViewRight, chartViewBottom);
    while (g.shell.quitConfirmed == 0) {
        serveFunctionKeysEndingDrag();
        if (g.shell.quitConfirmed != 0) break;
        commitAfterChange();
        mainLoopPass();
    }
}

std::string askConfirmation() {
    savePromptArea();
    clearPromptArea();
    locateText(promptFirstRow, promptColumn);
    printText(g.ui.texts.textConfirm);
    std::string key;
    for (int cycle = 0; cycle < confirmationCycles && key.empty(); ++cycle) {
        key = blinkPhase(14);
        if (key.empty()) key = blinkPhase(12);
    }
    setTextColour(15);
    setViewportWhole();
    putImage(promptAreaLeft, promptAreaTop, g.ui.promptAreaImage, PutMode::replace);
    setChartViewport();
    return key;
}

void restartCommand() {
    if (confirmed(askConfirmation())) startNewNetwork();
}

void quitProgram() {
    if (!confirmed(askConfirmation())) return;
    finishProgram();
    g.shell.quitConfirmed = 1;
}

void finishProgram() {
    if (g.shell.kbdRateExit < 32) setKeyboardRepeat(g.shell.kbdRateExit);
}

} // namespace velmora
