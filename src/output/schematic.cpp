// The schematic of the network (=): eight slots side by side across the
// middle band of the chart, element 1 at the left, drawn over a saved copy
// of the band that comes back unchanged when the user leaves.
//
//   drawSchematic ........ framed band, slots, wait, the band put back
//   drawElementSymbol .... the symbol of one element by kind and connection
//   printQualityLabels ... the Q of every lossy L and C under its slot
//   waitForLeavingKey .... W prints the screen, any other key leaves
//   openSchematicBand .... save, clear and frame the band (also used by the
//   closeSchematicBand ... editor's connection picture), and put it back

#include "output/schematic.h"

#include "network/element_kinds.h"
#include "network/element_quality.h"
#include "network/kind_quality.h"
#include "output/hardcopy.h"
#include "output/schematic_quality.h"
#include "output/schematic_symbols.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "program/program.h"
#include "ui/screen_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace velmora {

namespace {

// The band under the schematic (whole-screen pixels) and its image in the
// chart snapshot.
constexpr int bandLeft = 0;
constexpr int bandTop = 117;
constexpr int bandRight = 470;
constexpr int bandBottom = 232;
constexpr size_t bandImage = 1;

constexpr int slotCount = 8;
constexpr double firstSlotX = 20;
constexpr double slotY = 129;
constexpr int frameColour = 14;

double slotX(int i) {
    return firstSlotX + slotWidth * (i - 1);
}

// The labels of the quality factor: in the text row under the bottom wire
// (y 210 to 223), each in a field of qualityLabelWidth cells centred under
// its slot to the nearest cell, so that neighbouring fields never overlap.
constexpr int qualityLabelRow = 16;
constexpr double cellPixels = 8;

int qualityFieldColumn(int i) {
    const double left = slotX(i) + (slotWidth - qualityLabelWidth * cellPixels) / 2;
    return static_cast<int>(std::lround(left / cellPixels)) + 1;
}

// The elements drawn: 1..elementCount, never more slots than there are.
int drawnElementCount() {
    const double count = g.network.elementCount;
    if (!(count > 0)) return 0;
    return static_cast<int>(std::min(std::floor(count), double{slotCount}));
}

using SymbolDrawing = void (*)(double x, double y);

// The series and the parallel drawing of a lumped symbol.
struct LumpedSymbol {
    SymbolDrawing series;
    SymbolDrawing shunt;
};

LumpedSymbol lumpedSymbol(SchematicSymbol symbol) {
    switch (symbol) {
    case SchematicSymbol::inductor:
        return {drawSeriesInductorSymbol, drawShuntInductorSymbol};
    case SchematicSymbol::capacitor:
        return {drawSeriesCapacitorSymbol, drawShuntCapacitorSymbol};
    case SchematicSymbol::impedance:
    case SchematicSymbol::line:
        break;
    }
    return {drawSeriesImpedanceSymbol, drawShuntImpedanceSymbol};
}

// A line's symbol follows its connection digit whatever it is; a lumped
// element's only S or P. A pair that is none of the known ones leaves the
// slot empty, wires and all.
void drawElementSymbol(char kindLetter, char connection, double x, double y) {
    const ElementKindRow* kind = elementKindOfLetter(kindLetter);
    if (kind == nullptr) return;
    if (kind->schematic == SchematicSymbol::line) {
        drawLineSymbol(connection, x, y);
        return;
    }
    const bool shunt = connection == connectParallel;
    if (!shunt && connection != connectSeries) return;
    const LumpedSymbol symbol = lumpedSymbol(kind->schematic);
    shunt ? symbol.shunt(x, y) : symbol.series(x, y);
}

void drawSlots() {
    const int count = drawnElementCount();
    for (int i = 1; i <= count; ++i) {
        const auto& row = g.network.elementTable[static_cast<size_t>(i)];
        drawElementSymbol(codeCharacter(row[field::kindCode]),
                          codeCharacter(row[field::connectionCode]), slotX(i), slotY);
    }
    for (int i = count + 1; i <= slotCount; ++i) drawEmptySlotSymbol(slotX(i), slotY);
}

// Only an L or C with a finite quality factor has a label, so that the
// schematic of an ideal network is the plain drawing.
void printQualityLabels() {
    const int count = drawnElementCount();
    for (int i = 1; i <= count; ++i) {
        const auto& row = g.network.elementTable[static_cast<size_t>(i)];
        if (!kindHasQuality(row[field::kindCode]) || !isFiniteQuality(row[field::spare3])) continue;
        const std::string label = qualityLabel(row[field::spare3]);
        const size_t margin = (static_cast<size_t>(qualityLabelWidth) - label.size()) / 2;
        printAt(qualityLabelRow, qualityFieldColumn(i) + static_cast<int>(margin), label);
    }
}

// The key that leaves is consumed here; printing keeps the schematic shown.
void waitForLeavingKey() {
    for (;;) {
        const std::string key = pollKey();
        if (key.empty()) continue;
        if (key != "W") return;
        printScreen();
    }
}

} // namespace

void drawSchematic() {
    openSchematicBand();
    drawSlots();
    printQualityLabels();
    waitForLeavingKey();
    closeSchematicBand();
}

void openSchematicBand() {
    setViewportWhole();
    captureImage(bandLeft, bandTop, bandRight, bandBottom, g.ui.chartSnapshot[bandImage]);
    setViewport(7, 117, 463, 232);
    clearViewport();
    setViewportWhole();
    drawBox(8, 118, 462, 231, frameColour);
}

void closeSchematicBand() {
    setViewportWhole();
    putImage(bandLeft, bandTop, g.ui.chartSnapshot[bandImage], PutMode::replace);
    setChartViewport();
}

} // namespace velmora
