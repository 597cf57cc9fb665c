// The schematic symbols as tables of segments relative to the slot origin,
// drawn in the order listed. A symbol built on another (the inductors on the
// impedance boxes, the shorted stubs on the open ones) draws that one first
// and then its own extra segments.

#include "output/schematic_symbols.h"

#include "platform/screen.h"

#include <array>
#include <span>

namespace velmora {

namespace {

constexpr int symbolColour = 15;

struct Segment {
    int x1;
    int y1;
    int x2;
    int y2;
};

// Both wires; every symbol draws the full bottom wire.
constexpr Segment topWire{0, 10, 54, 10};
constexpr Segment bottomWire{0, 80, 54, 80};

// A vertical 10 x 40 box between the wires on leads at x = 27.
constexpr std::array<Segment, 8> shuntImpedanceSegments{{
    topWire,
    bottomWire,
    {27, 10, 27, 25},
    {22, 25, 32, 25},
    {22, 65, 32, 65},
    {22, 25, 22, 65},
    {32, 25, 32, 65},
    {27, 65, 27, 80},
}};

// A 40 x 6 box in the top wire.
constexpr std::array<Segment, 7> seriesImpedanceSegments{{
    {0, 10, 7, 10},
    bottomWire,
    {47, 10, 54, 10},
    {7, 7, 7, 13},
    {47, 7, 47, 13},
    {7, 7, 47, 7},
    {7, 13, 47, 13},
}};

// A small letter L inside the shunt box, a tiny one inside the series box.
constexpr std::array<Segment, 2> shuntInductorLetterSegments{{{25, 43, 25, 47}, {25, 47, 29, 47}}};
constexpr std::array<Segment, 2> seriesInductorLetterSegments{{{26, 9, 26, 11}, {26, 11, 28, 11}}};

// Two horizontal plates 20 wide, 4 apart, on leads at x = 27.
constexpr std::array<Segment, 6> shuntCapacitorSegments{{
    topWire,
    bottomWire,
    {27, 10, 27, 43},
    {17, 43, 37, 43},
    {17, 47, 37, 47},
    {27, 47, 27, 80},
}};

// Two vertical plates 14 high, 6 apart, in the top wire.
constexpr std::array<Segment, 5> seriesCapacitorSegments{{
    {0, 10, 24, 10},
    bottomWire,
    {30, 10, 54, 10},
    {24, 3, 24, 17},
    {30, 3, 30, 17},
}};

// The inner conductor as a thin 40 x 4 box in the top wire, the outer one a
// line beneath it tied to the bottom wire at x = 27.
constexpr std::array<Segment, 9> lineSectionSegments{{
    {0, 10, 7, 10},
    bottomWire,
    {47, 10, 54, 10},
    {7, 8, 7, 12},
    {47, 8, 47, 12},
    {7, 8, 47, 8},
    {7, 12, 47, 12},
    {7, 16, 47, 16},
    {27, 16, 27, 80},
}};

// The top wire opens into a pair of lines 6 apart hanging down 40 pixels.
constexpr std::array<Segment, 5> seriesOpenStubSegments{{
    bottomWire,
    {0, 10, 24, 10},
    {30, 10, 54, 10},
    {24, 10, 24, 50},
    {30, 10, 30, 50},
}};
constexpr std::array<Segment, 1> seriesStubShortSegments{{{22, 45, 32, 45}}};

// A pair of lines 6 apart running right from x = 10, fed from both wires.
constexpr std::array<Segment, 6> shuntOpenStubSegments{{
    topWire,
    bottomWire,
    {10, 10, 10, 42},
    {10, 80, 10, 48},
    {10, 42, 48, 42},
    {10, 48, 48, 48},
}};
constexpr std::array<Segment, 1> shuntStubShortSegments{{{44, 40, 44, 50}}};

constexpr std::array<Segment, 2> emptySlotSegments{{topWire, bottomWire}};

void drawSegments(std::span<const Segment> segments, double x, double y) {
    for (const Segment& s : segments)
        drawLine(x + s.x1, y + s.y1, x + s.x2, y + s.y2, symbolColour);
}

} // namespace

void drawShuntImpedanceSymbol(double x, double y) {
    drawSegments(shuntImpedanceSegments, x, y);
}

void drawSeriesImpedanceSymbol(double x, double y) {
    drawSegments(seriesImpedanceSegments, x, y);
}

void drawShuntInductorSymbol(double x, double y) {
    drawShuntImpedanceSymbol(x, y);
    drawSegments(shuntInductorLetterSegments, x, y);
}

void drawSeriesInductorSymbol(double x, double y) {
    drawSeriesImpedanceSymbol(x, y);
    drawSegments(seriesInductorLetterSegments, x, y);
}

void drawShuntCapacitorSymbol(double x, double y) {
    drawSegments(shuntCapacitorSegments, x, y);
}

void drawSeriesCapacitorSymbol(double x, double y) {
    drawSegments(seriesCapacitorSegments, x, y);
}

void drawLineSectionSymbol(double x, double y) {
    drawSegments(lineSectionSegments, x, y);
}

void drawSeriesOpenStubSymbol(double x, double y) {
    drawSegments(seriesOpenStubSegments, x, y);
}

void drawSeriesShortedStubSymbol(double x, double y) {
    drawSeriesOpenStubSymbol(x, y);
    drawSegments(seriesStubShortSegments, x, y);
}

void drawShuntOpenStubSymbol(double x, double y) {
    drawSegments(shuntOpenStubSegments, x, y);
}

void drawShuntShortedStubSymbol(double x, double y) {
    drawShuntOpenStubSymbol(x, y);
    drawSegments(shuntStubShortSegments, x, y);
}

void drawEmptySlotSymbol(double x, double y) {
    drawSegments(emptySlotSegments, x, y);
}

void drawLineSymbol(char connection, double x, double y) {
    switch (connection) {
    case '1':
        drawSeriesOpenStubSymbol(x, y);
        break;
    case '2':
        drawSeriesShortedStubSymbol(x, y);
        break;
    case '3':
        drawShuntOpenStubSymbol(x, y);
        break;
    case '4':
        drawShuntShortedStubSymbol(x, y);
        break;
    default:
        drawLineSectionSymbol(x, y);
        break;
    }
}

} // namespace velmora
