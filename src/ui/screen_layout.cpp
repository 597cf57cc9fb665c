// The screen frame, the prompt area, the key legend and the chart snapshot.

#include "ui/screen_layout.h"

#include "platform/screen.h"
#include "platform/text.h"
#include "program/program.h"
#include "ui/text_layout.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

namespace {

// The three bands of the chart snapshot, in screen pixels.
struct Band {
    int top;
    int bottom;
};
// The bands meet without gap or overlap: 117, 116 and 116 rows cover screen rows 0 to 348. Each
// band fills the chartSnapshot slot of the same index.
constexpr std::array<Band, 3> chartBands{{{0, 116}, {117, 232}, {233, 348}}};
constexpr int chartBandRight = 470;

constexpr std::array<const char*, 8> legendKeys{" A-Z", " S-X", " D-C", " F-V",
                                                " G-B", " H-N", " J-M", " K-,"};

} // namespace

void setChartViewport() {
    setViewport(chartViewLeft, chartViewTop, chartViewRight, chartViewBottom);
}

void drawScreenFrame() {
    // Leaving the graphics mode and coming back clears the screen and sets
    // the text colour to 7; the mode comes back with whole-screen clipping.
    setGraphicsMode();
    // The box runs one pixel outside the chart viewport, so it must be drawn while clipping still
    // covers the whole screen.
    drawBox(0, 0, 471, 349, 14);
    setChartViewport();
}

void printPromptRow(int row, std::string_view text) {
    constexpr auto width = static_cast<size_t>(promptWidth);
    // An empty text is valid and blanks the whole row.
    const std::string_view shown = text.substr(0, width);
    locateText(row, promptColumn);
    printText(shown);
    // The blanks wipe what a longer text left: 14 characters are followed by 6.
    if (shown.size() < width) printText(std::string(width - shown.size(), ' '));
}

void clearPromptArea() {
    locateText(promptFirstRow, promptColumn);
    printText("                    ");
    locateText(promptSecondRow, promptColumn);
    printText("                    ");
    // Leaves the text position at the area's start for the next print.
    locateText(promptFirstRow, promptColumn);
}

void savePromptArea() {
    // The area begins at x = 472, right of the chart viewport, and its coordinates count from the
    // screen's corner.
    setViewportWhole();
    captureImage(promptAreaLeft, promptAreaTop, promptAreaRight, promptAreaBottom,
                 g.ui.promptAreaImage);
    setChartViewport();
}

void restorePromptArea() {
    // The flag belongs to the callers: saving does not set it and restoring does not clear it.
    if (g.ui.promptAreaSaved == 1) {
        setViewportWhole();
        putImage(promptAreaLeft, promptAreaTop, g.ui.promptAreaImage, PutMode::replace);
    }
    setChartViewport();
}

void showKeyLegend() {
    for (size_t i = 0; i < legendKeys.size(); ++i) {
        // Elements count from 1, so the keys fill rows 13 to 20.
        locateText(elementRow(static_cast<int>(i) + 1), legendColumn);
        printText(legendKeys[i]);
    }
    locateText(cursorRow, panelColumn);
    printText("start\xAA    cursor\xC4");
    locateText(cursorRow, selectionColumn);
    printText("*");
}

void saveChartArea() {
    // Unlike the prompt area routines, this one and restoreChartArea leave the whole-screen
    // viewport set.
    setViewportWhole();
    for (size_t i = 0; i < chartBands.size(); ++i)
        captureImage(0, chartBands[i].top, chartBandRight, chartBands[i].bottom,
                     g.ui.chartSnapshot[i]);
}

void restoreChartArea() {
    setViewportWhole();
    for (size_t i = 0; i < chartBands.size(); ++i)
        putImage(0, chartBands[i].top, g.ui.chartSnapshot[i], PutMode::replace);
}

} // namespace velmora
