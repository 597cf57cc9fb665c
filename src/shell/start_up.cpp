// Start-up and the reset of a new network.
//
//   startUp ......... tables, constants, configuration, language, help page,
//                     picture file, then startNewNetwork and the main loop
//   startNewNetwork . reset, screen, Z0 and f0, images, diagram 1, cursor,
//                     function keys, the start from a --s1p measurement
//   makeSmallImages . the 1x1 and 3x3 images put by exclusive-or, the
//                     network's and the marks'

#include "shell/start_up.h"

#include "analysis/plot_data.h"
#include "chart/band_view.h"
#include "chart/cursor_readout.h"
#include "chart/end_point_title.h"
#include "chart/marks.h"
#include "chart/measured_start.h"
#include "chart/network_history.h"
#include "chart/picture_file.h"
#include "chart/reference_settings.h"
#include "network/small_images.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "program/program.h"
#include "shell/configuration.h"
#include "shell/key_map.h"
#include "shell/main_loop.h"
#include "shell/network_files.h"
#include "ui/help_pages.h"
#include "ui/language.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

#include <array>
#include <string>
#include <utility>

namespace velmora {

namespace {

// The network-file signature.
void buildSignature() {
    g.output.signature = networkFileSignature();
}

void createTables() {
    for (size_t k = 0; k < 8; ++k) g.output.bitWeights[k] = static_cast<int16_t>(1 << k);
    g.ui.otherKeyLines = otherKeysPageLines();
}

// The constants themselves are the program's (network/program_constants.h);
// what kvx.cfg may change goes into the state of the folders that read it.
void setConstantsAndDefaults() {
    ShellState& s = g.shell;
    g.network.regulationStep = 100;
    g.network.lightSpeed = 299.792;
    g.chart.cfgPointsPerArc = 20;
    g.output.dataPath.clear();
    g.ui.language.clear();
    s.kbdRateRun = 32;
    s.kbdRateExit = 32;
}

void drawChartFrame() {
    setViewportWhole();
    drawBox(0, 0, 471, 349, 14);
    setChartViewport();
}

// The start-up notices stand near the foot of the screen, from its left edge.
constexpr int noticeRow = 24;
constexpr int noticeColumn = 2;

void loadPictureFileWithNotice() {
    locateText(noticeRow, noticeColumn);
    printText(g.ui.texts.textPleaseWait);
    g.chart.overlayWordCounts = {10257, 10238, 6052};
    loadPictureFile();
}

void waitForKeyToContinue() {
    beep();
    locateText(noticeRow, noticeColumn);
    printText(g.ui.texts.textPressKeyToContinue);
    readKey();
}

// A point where a pending function key may be served.
void servePoint() {
    serveFunctionKeys();
}

void installFunctionKeys() {
    for (int n = 1; n <= functionKeyCount; ++n) {
        installFunctionKeyHandler(n, functionKeyHandler(n));
        enableFunctionKey(n);
    }
}

// A measurement named on the command line becomes the first network's start
// point once Z0 and f0 are asked. Its marker needs the small images and a
// chart that is no longer cleared, so it comes when the screen is complete;
// a restart begins without it.
void takeCommandLineMeasurement() {
    if (g.chart.measuredStartPending != 1) return;
    g.chart.measuredStartPending = 0;
    startFromMeasurement();
    servePoint();
}

// A network file named on the command line stands for the answers to Z0 and
// f0 at the first start-up and is loaded as ctrl-R loads one. A file that
// has gone since it was checked leaves the questions to be asked after all;
// a restart asks them again.
void openStartNetworkFile() {
    const std::string name = std::move(g.shell.startNetworkFile);
    g.shell.startNetworkFile.clear();
    if (loadNetworkFile(name)) return;
    askReferenceImpedance();
    askDesignFrequency();
}

} // namespace

std::string networkFileSignature() {
    // An initial, a full stop and a surname, built one character after another.
    constexpr std::array<char, 9> letters{'R', '.', 'V', 'e', 'l', 'm', 'o', 'r', 'a'};
    std::string signature;
    for (const char c : letters) signature += c;
    return signature;
}

void resetNetwork() {
    g.chart.circlePending = 0;
    g.network.f0MHz = 1;
    g.ui.promptAreaSaved = 0;
    g.network.elementCount = 0;
    g.network.evalFirst = 0;
    g.network.evalLast = 0;
    g.network.elementReadout = 0;
    g.chart.start.startMode = 0;
    g.chart.startFromFile = 0;
    for (auto& row : g.network.nodeTable) row[node::drawn] = 0;
    forgetBandView();       // the screen is drawn afresh
    g.network.titleDue = 1; // no start point: the name alone
}

void makeSmallImages() {
    makeNetworkImages();
    makeMarkImages();
}

void startUp() {
    createTables();                   // 1
    setGraphicsMode();                // 2
    g.calculator.calcOperation = "+"; // 3
    setConstantsAndDefaults();        // 4
    readConfiguration();
    applyConfigurationRanges();                                         // 5
    if (g.shell.kbdRateRun < 32) setKeyboardRepeat(g.shell.kbdRateRun); // 6
    chooseLanguage();                                                   // 7
    g.network.pointsPerArc = g.chart.cfgPointsPerArc;                   // 8
    g.network.drawnPointsPerArc = g.network.pointsPerArc;
    drawChartFrame();            // 9
    buildSignature();            // 10
    showHelpPage();              // 11
    loadPictureFileWithNotice(); // 12
    waitForKeyToContinue();      // 13
    startNewNetwork();           // 14..23
    mainLoop();                  // 24
}

void startNewNetwork() {
    forgetPlotData(); // a new network has no run yet
    resetNetwork();   // 14
    showDueEndPointTitle();
    servePoint();
    g.chart.cursorX = 234; // 15
    g.chart.cursorY = 173;
    servePoint();
    drawScreenFrame(); // 16
    servePoint();
    const bool fromFile = !g.shell.startNetworkFile.empty();
    if (!fromFile) {
        askReferenceImpedance(); // 17
        askDesignFrequency();
    }
    servePoint();
    locateText(elementHeaderRow, panelColumn); // 18
    printText(g.ui.texts.textElementHeader);
    showKeyLegend();
    g.network.selectedElement = 9; // the cursor, as the legend's star shows
    servePoint();
    makeSmallImages(); // 19
    servePoint();
    toggleOverlay(0); // 20
    servePoint();
    g.chart.cursorX = 234; // 21
    g.chart.cursorY = 173;
    placeCursor();
    servePoint();
    installFunctionKeys(); // 22
    servePoint();
    locateText(statusRow, keyHintColumn); // 23
    printText(g.ui.texts.textKeyHint);
    servePoint();
    takeCommandLineMeasurement();
    if (fromFile) openStartNetworkFile();
    // A new network has no history.
    clearNetworkHistory();
}

} // namespace velmora
