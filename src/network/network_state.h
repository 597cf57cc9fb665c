#pragma once
// The network under design: reference quantities, the element table and its
// parameter table, the node table of reflection coefficients, the pixels of
// the arcs on the screen and the bookkeeping of what is drawn.

#include "platform/image.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace velmora {

// Fields of an element row: elementTable[k][field::value].
namespace field {
inline constexpr int kindCode = 0;
inline constexpr int value = 1;
inline constexpr int connectionCode = 2;
inline constexpr int spare3 = 3;
inline constexpr int spare4 = 4;
inline constexpr int spare5 = 5;
} // namespace field

// Fields of a parameter row: elementParams[k][param::velocityFactor].
namespace param {
inline constexpr int impedanceParam = 0;
inline constexpr int velocityFactor = 1;
inline constexpr int attenuationDbPerM = 2;
} // namespace param

// Fields of a node row: nodeTable[k][node::gammaRe].
namespace node {
inline constexpr int gammaRe = 0;
inline constexpr int gammaIm = 1;
inline constexpr int drawn = 2;
} // namespace node

// Kind letters, held in the element table as character codes.
enum ElementKind : char {
    kindImpedance = 'Z',
    kindInductor = 'L',
    kindCapacitor = 'C',
    kindLine = 'T'
};
// Connection letters and digits, held as character codes.
enum ConnectionCode : char {
    connectSeries = 'S',
    connectParallel = 'P',
    connectLineSection = '0',
    connectOpenStubSeries = '1',
    connectShortedStubSeries = '2',
    connectOpenStubParallel = '3',
    connectShortedStubParallel = '4',
};

// The character a kind or connection field holds. A field that holds no
// character code (only a damaged file can make one) gives '\0', which names
// no kind and no connection.
inline char codeCharacter(double code) {
    if (!(code >= 0 && code < 256)) return '\0';
    return static_cast<char>(static_cast<unsigned char>(code));
}

inline constexpr int tableRows = 11;      // rows 0..10 of the element and parameter tables
inline constexpr int nodeRows = 21;       // rows 0..20; only 0..8 are used
inline constexpr int arcPixelSlots = 211; // indices 0..210 of an arc row
inline constexpr int maxElements = 8;

// The element rows an element count stands for: its whole part held to
// 0..maxElements, whatever a damaged file left in it (NaN gives 0).
inline int elementRowsInUse(double elementCount) {
    const double count = std::floor(elementCount);
    if (!(count > 0)) return 0;
    return count < maxElements ? static_cast<int>(count) : maxElements;
}

using ElementTable = std::array<std::array<double, 6>, tableRows>;
using ElementParamTable = std::array<std::array<double, 3>, tableRows>;
using NodeTable = std::array<std::array<double, 3>, nodeRows>;
using ArcPixelTable = std::array<std::array<double, arcPixelSlots>, tableRows>;

struct NetworkState {
    // Reference quantities
    double z0Ohm = 0;            // reference impedance, never 0 once entered
    double f0MHz = 0;            // design frequency; 1 after a reset
    double lightSpeed = 299.792; // metre·MHz, of kvx.cfg

    // The network
    double elementCount = 0;           // 0..8, elements numbered 1..elementCount
    ElementTable elementTable{};       // kind, value, connection, three spares
    ElementParamTable elementParams{}; // impedance parameter, velocity factor, loss
    NodeTable nodeTable{};             // Γ at the start point (row 0) and after each element
    ArcPixelTable arcPixels{};         // chart pixels of the arcs on the screen; row 0: start mark

    // Drawing bookkeeping
    double pointsPerArc = 0;      // points per arc in the current evaluation
    double drawnPointsPerArc = 0; // points per arc of the arcs now on the screen
    double evalFirst = 0;         // first element the next evaluation recomputes
    double evalLast = 0;          // last one; always elementCount
    int16_t evalPending = 0;      // 1: a regulation key changed the network, evaluation due
    int16_t titleDue = 0; // 1: an evaluation, a new f0 or a new network since the title was set
    double arcEndX = 0;   // chart pixel of the last point drawn
    double arcEndY = 0;
    double markX = 0; // where Y and the recorders put a mark
    double markY = 0;
    // A run's steps that no one sees (network/deferred_arcs.h)
    int16_t arcsBehind = 0;       // 1: the nodes are a step ahead of the arcs on the screen
    int16_t drawEveryStep = 0;    // 1: every step drawn as evaluated, deferring none
    double workElement = 0;       // element an editing or regulation command works on
    double elementReadout = 0;    // 1 while F6 has an element selected
    double selectedElement = 0;   // 1..8 selected element, 9 the cursor
    int16_t regulationStep = 100; // 10, 100 or 1000

    // The quality factor new L and C elements get (ctrl-Q at the cursor sets
    // both for the session); 0 is an ideal element.
    double newInductorQuality = 0;
    double newCapacitorQuality = 0;

    // Images of the trajectory, made at start-up, always put by exclusive-or
    Image arcPointImage;  // one pixel of colour 15 (also the cursor)
    Image endMarkImage;   // one pixel of colour 14
    Image startMarkImage; // 3x3 box outline of colour 12
};

} // namespace velmora
