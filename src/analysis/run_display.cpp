// The screen and keyboard steps that the sweep and the Monte Carlo run share.

#include "analysis/run_display.h"

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "program/program.h"
#include "ui/screen_layout.h"

namespace velmora {

namespace {

constexpr char escapeKey = 27;

// The cursor is the one-pixel arc-point image: a second put takes it off.
void toggleCursorPixel() {
    putImage(g.chart.cursorX, g.chart.cursorY, g.network.arcPointImage, PutMode::exclusiveOr);
}

} // namespace

void showEscapeHint() {
    setTextColour(14);
    locateText(24, 60);
    printText(g.ui.texts.textPressEscToQuit);
    setTextColour(15);
}

void beginRunMarks() {
    g.analysis.markCount = 0;
    toggleCursorPixel();
}

void endRunDisplay() {
    locateText(24, 60);
    printText("                   ");
    toggleCursorPixel();
    setViewportWhole();
    putImage(promptAreaLeft, promptAreaTop, g.ui.promptAreaImage, PutMode::replace);
    setChartViewport();
    g.network.pointsPerArc = g.shell.cfgPointsPerArc;
}

bool escapePressed() {
    const std::string key = checkKey();
    return key.size() == 1 && key[0] == escapeKey;
}

} // namespace velmora
