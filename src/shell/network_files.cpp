// Saving and loading networks in numbered files.
//
//   saveNetwork ............ the file number, the 127 lines written whole or
//                            not at all, a failure shown in the prompt area
//   loadNetwork ............ the file number, the lines read, the signature
//                            and the elements checked, the reset, the fresh
//                            screen, the items taken over, the link to a
//                            measurement followed, then everything drawn
//                            from them and evaluated
//   keepLoadedValuesUsable . what the program cannot hold, from a damaged
//                            file, made harmless before anything uses it
//
// A file may come from anywhere: every item is read from a few kilobytes at
// most and the reading stops after the 127th line, so even an endless device
// is read to a bound; numbers beyond a double's range read as the largest
// finite ones; a file that gives an element in use a kind or connection none
// of the program's is refused whole, naming its line; and the counts, modes,
// flags and codes that index tables or pick a transform are held to what the
// program can hold.

#include "shell/network_files.h"

#include "chart/chart_geometry.h"
#include "chart/cursor_readout.h"
#include "chart/element_panel.h"
#include "chart/end_point_title.h"
#include "chart/measured_start.h"
#include "chart/picture_file.h"
#include "chart/reference_settings.h"
#include "output/network_file_layout.h"
#include "output/network_file_number.h"
#include "output/network_file_reader.h"
#include "output/network_file_store.h"
#include "platform/file_refusal.h"
#include "platform/number_text.h"
#include "platform/regular_file.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/text_file.h"
#include "platform/timing.h"
#include "program/program.h"
#include "shell/network_file_lines.h"
#include "shell/start_up.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

namespace {

constexpr double messageSeconds = 3;
constexpr double highestStartMode = 5;
constexpr double characterCodes = 128; // codes 0..127
// A start-mark pixel beyond this stands as this: far outside the chart, so
// the mark is refused there as it would be at the true place, and still a
// number when it is recorded and saved.
constexpr double farOffPixel = 1e9;

// A text from the column on, cut at the end of its row: a value too wide for
// its field must not run on into the next row, which lies over the chart.
void printInRow(int row, int column, std::string_view text) {
    locateText(row, column);
    printText(text.substr(0, static_cast<size_t>(panelLastColumn - column + 1)));
}

void printLabelled(int row, std::string_view label, std::string_view format, double v,
                   std::string_view unit = {}) {
    std::string text(label);
    text += pictureText(format, v).view();
    text += unit;
    printInRow(row, panelColumn, text);
}

// The message over the dialog for three seconds.
void showMessage(const std::string& message) {
    printInRow(promptFirstRow, panelColumn, message);
    waitSeconds(messageSeconds);
}

// --- loading -----------------------------------------------------------------------

// The same reset as a restart. A regulation key's evaluation still pending
// belongs to the network the load replaces.
void resetAsRestart() {
    resetNetwork();
    g.network.evalPending = 0;
}

void drawFreshScreen() {
    g.chart.cursorX = chartCentreX;
    g.chart.cursorY = chartCentreY;
    drawScreenFrame();
    // Coming back to the graphics mode leaves the text colour at 7; the
    // texts of the chart screen are in the normal colour.
    setTextColour(15);
    locateText(elementHeaderRow, panelColumn);
    printText(g.ui.texts.textElementHeader);
    locateText(statusRow, keyHintColumn);
    printText(g.ui.texts.textKeyHint);
    showKeyLegend();
    g.network.selectedElement = 9; // the cursor, as the legend's star shows
    readoutAtCursor();
}

// A count that is no whole number 0..8 is taken to the nearest one below
// within that range; a start mode that is none of 0..5 becomes 0 (the point
// as the file gives it, as after F9); a start flag other than 1 means no
// start point. The codes the file gives the elements in use were checked
// before the load began; one it did not reach (the file ended) and that lies
// outside the character codes 0..127 that the kinds and connections are
// written in becomes 0, which no transform knows, so the element leaves the
// point where it is and lists as a blank. Rows above the count stand as they
// are: nothing computes with them, and the editor writes a row whole before
// it is used.
void keepLoadedValuesUsable() {
    NetworkState& net = g.network;
    double& count = net.elementCount;
    if (!(count >= 0)) count = 0;
    count = std::floor(std::min(count, static_cast<double>(maxElements)));
    double& mode = g.chart.start.startMode;
    if (!(mode >= 0 && mode <= highestStartMode && mode == std::floor(mode))) mode = 0;
    double& started = net.nodeTable[0][node::drawn];
    if (started != 1) started = 0;
    for (int k = 1; k <= static_cast<int>(count); ++k) {
        auto& row = net.elementTable[static_cast<size_t>(k)];
        for (const int f : {field::kindCode, field::connectionCode}) {
            double& code = row[static_cast<size_t>(f)];
            if (!(code >= 0 && code < characterCodes)) code = 0;
        }
    }
}

double nearPixel(double v) {
    return std::isnan(v) ? farOffPixel : std::clamp(v, -farOffPixel, farOffPixel);
}

// The recorded pixel is where the mark is taken off again: it must be the
// one the mark was put at. The file's own stays where it lands on the same
// pixel.
void recordStartMark(double x, double y) {
    auto& recorded = g.network.arcPixels[0];
    if (std::nearbyint(recorded[0]) == std::nearbyint(x) &&
        std::nearbyint(recorded[1]) == std::nearbyint(y))
        return;
    recorded[0] = x;
    recorded[1] = y;
}

void drawStartMark() {
    const auto& start = g.network.nodeTable[0];
    double x = 0;
    double y = 0;
    pixelFromGamma({start[node::gammaRe], start[node::gammaIm]}, x, y);
    x = nearPixel(x);
    y = nearPixel(y);
    if (start[node::drawn] != 1) return;
    putImage(x - 1, y - 1, g.network.startMarkImage, PutMode::exclusiveOr);
    recordStartMark(x, y);
}

void showReferenceSettings() {
    printLabelled(z0Row, "", "#######.####", g.network.z0Ohm, " Ohm");
    printLabelled(f0Row, "", "#######.####", g.network.f0MHz, " MHz");
}

void listElements() {
    for (int k = 1; k <= static_cast<int>(g.network.elementCount); ++k) printElementLine(k);
}

void clearPromptRectangle() {
    setViewport(promptAreaLeft, promptAreaTop, promptAreaRight, promptAreaBottom);
    clearViewport();
    setChartViewport();
}

// How the start point was given, as its dialog showed it.
void showStartGiven() {
    const StartSpec& s = g.chart.start;
    if (s.startMode == 0 || s.startMode == measuredStartMode) {
        printLabelled(promptFirstRow, "|r|= ", "+#.####^^^^", s.shownMagnitude);
        printLabelled(promptSecondRow, "phi= ", "+###.##", s.shownPhaseDeg);
        return;
    }
    std::string_view realLabel;
    if (s.startFormLetter == "I") realLabel = "  R= ";
    if (s.startFormLetter == "A") realLabel = "  G= ";
    if (realLabel.empty()) return;
    printLabelled(promptFirstRow, realLabel, "+#.####^^^^", s.shownRealPart);
    printLabelled(promptSecondRow, "  " + s.startUnitLetter + "= ", "+#.####^^^^", s.shownValue);
}

// A start point saved from a measurement is the fixed point at the saved f0
// with the number of its measurement file; reading that file again makes it
// follow f0 once more.
MeasurementRead followLoadedLink() {
    if (g.chart.start.startMode != 0 || g.network.nodeTable[0][node::drawn] != 1) return {};
    return followMeasurementLink(measurementLinkItem());
}

// A measurement that is gone, or no longer readable, is said once the network
// is drawn; the start point stays the fixed point the file holds.
void reportUnfollowedLink(const MeasurementRead& link) {
    if (link.link != MeasurementLink::missing && link.link != MeasurementLink::refused) return;
    showMeasurementRefusal(link);
    clearPromptRectangle();
    showStartGiven();
}

// Everything drawn afresh from what was read.
void drawLoadedNetwork() {
    toggleOverlay(0);
    drawStartMark();
    g.chart.cursorX = chartCentreX;
    g.chart.cursorY = chartCentreY;
    placeCursor();
    showReferenceSettings();
    listElements();
    clearPromptRectangle();
    showStartGiven();
    applyDesignFrequency();
}

// The load once the file is open: empty when it went, else why the file was
// refused. A file that is no network file, or one whose elements hold codes
// none of the program's (the reason names the line), changes nothing.
std::string loadOpenedNetwork(TextFile& file) {
    const NetworkFileItems items = readNetworkFileItems(file, networkFileLayout());
    file.close();
    if (!hasNetworkFileSignature(items, g.output.signature)) return "not a network file";
    if (const NetworkFileDamage damage = findElementDamage(items); damage.line != 0)
        return describeNetworkFileDamage(damage);
    resetAsRestart();
    drawFreshScreen();
    takeNetworkFileItems(items, networkFileLayout());
    g.chart.startFromFile = 1;
    g.network.drawnPointsPerArc = g.network.pointsPerArc;
    keepLoadedValuesUsable();
    const MeasurementRead link = followLoadedLink();
    drawLoadedNetwork();
    showDueEndPointTitle(); // before a refused link's message is waited out
    reportUnfollowedLink(link);
    return {};
}

} // namespace

void saveNetwork() {
    const auto name = askFileNumber(g.ui.texts.textSaveTitle);
    if (!name) return;
    const std::optional<std::string> text = networkFileText();
    if (name->empty() || !text || !replaceFileSafely(*name, *text)) {
        beep();
        showMessage(g.ui.texts.textFileNotSaved);
    }
    restoreFileDialogArea();
}

// A file that cannot be opened, one that is no network file and a damaged one
// are refused alike, each with its reason; only the first has a message on
// the screen.
void loadNetwork() {
    const auto name = askFileNumber(g.ui.texts.textLoadTitle);
    if (!name) return;
    TextFile file;
    if (name->empty() || !file.openForReading(*name)) {
        reportFileRefusal(numberedFileProblem(g.ui.inputText, ".kvx"));
        showMessage(g.ui.texts.textFileNotFound);
        restoreFileDialogArea();
        return;
    }
    const std::string refusal = loadOpenedNetwork(file);
    if (refusal.empty()) return;
    reportFileRefusal(*name + ": " + refusal);
    restoreFileDialogArea();
}

bool loadNetworkFile(const std::string& name) {
    TextFile file;
    return file.openForReading(name) && loadOpenedNetwork(file).empty();
}

std::string networkFileProblem(const std::string& name) {
    TextFile file;
    if (!file.openForReading(name)) return unreadableFileReason(name);
    const NetworkFileItems items = readNetworkFileItems(file, networkFileLayout());
    if (!hasNetworkFileSignature(items, networkFileSignature()))
        return "not a network file: its first line is not " + networkFileSignature();
    if (const NetworkFileDamage damage = findElementDamage(items); damage.line != 0)
        return describeNetworkFileDamage(damage);
    return {};
}

} // namespace velmora
