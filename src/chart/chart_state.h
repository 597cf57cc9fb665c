#pragma once
// The chart's data: the cursor, the readout point and its derived quantities,
// the panel modes, the overlay store of the three diagrams, the start point's
// description, the construction marks with the marks a run recorded, the
// points per arc as configured and a measured load.

#include "chart/band_state.h"
#include "network/complex.h"
#include "network/network_state.h"
#include "platform/image.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

// Geometry of the unit circle in chart coordinates.
inline constexpr double chartCentreX = 234;
inline constexpr double chartCentreY = 173;
inline constexpr double chartRadiusX = 232;
inline constexpr double chartRadiusY = 172;

inline constexpr int overlayWords = 10701; // words per overlay column
inline constexpr int markBufferCapacity = 5000;

// Quantities derived from the readout point, overwritten by each readout.
struct CursorReadout {
    double resistance = 0;     // R, ohm
    double reactance = 0;      // X, ohm
    double conductance = 0;    // G, siemens
    double susceptance = 0;    // B, siemens
    double qFactor = 0;        // |B/G|
    double gammaMagnitude = 0; // |Γ|
    double swr = 0;
    double phaseDeg = 0;            // angle of Γ, 0 <= φ < 360
    double parallelResistance = 0;  // Rp = 1/G, ohm
    double parallelReactance = 0;   // Xp = -1/B, ohm
    double impedanceMagnitude = 0;  // |Z|, ohm
    double omega = 0;               // 2π f0, f0 in MHz
    double parallelInductance = 0;  // Lp, microhenry
    double seriesInductance = 0;    // Ls, microhenry
    double parallelCapacitance = 0; // Cp, picofarad
    double seriesCapacitance = 0;   // Cs, picofarad
    double shownConductance = 0;    // G' printed under " G = "
    double shownSusceptance = 0;    // B' printed under " B = "
};

// The start mode of a measured start point: its reflection coefficient is the
// measurement's at f0, so it follows every change of f0.
inline constexpr double measuredStartMode = 6;

// How the start point was given.
struct StartSpec {
    double startMode = 0;        // 0 Γ, 1 R+jX or G+jB, 2 R+C, 3 R+L, 4 G||C, 5 G||L, 6 measured
    std::string startFormLetter; // "A", "I" or "C"
    std::string startUnitLetter; // "X", "C", "L" or "B"
    double startRealPart = 0;    // R in ohm or G in siemens
    double startValue = 0;       // X, B, C or L as typed
    double startMagnitude = 0;   // |Γ| typed or taken by F9
    double startPhaseDeg = 0;
    double shownMagnitude = 0; // pair shown for form C and F9
    double shownPhaseDeg = 0;
    double shownRealPart = 0; // pair shown for forms I and A
    double shownValue = 0;
};

// One frequency of a measured one-port: S referenced to the measurement's
// reference resistance.
struct MeasuredPoint {
    double fMHz = 0;
    Complex s;
};

// A one-port load as a network analyser measured it (a Touchstone file);
// filled once when a file is read, empty until then.
struct MeasuredLoad {
    std::vector<MeasuredPoint> points; // frequencies strictly increasing
    double referenceOhm = 50;          // the resistance S is referenced to, ohm
};

// A state of the network the undo history holds: what the network is
// evaluated from, and its panel rows as the screen showed them.
struct NetworkSnapshot {
    double z0Ohm = 0;
    double f0MHz = 0;
    double pointsPerArc = 0;
    double cfgPointsPerArc = 0;
    double elementCount = 0;
    ElementTable elementTable{};
    ElementParamTable elementParams{};
    std::array<double, 3> startNode{}; // node row 0: Γ of the start point, drawn flag
    double startMarkX = 0;             // pixel the start mark is put at
    double startMarkY = 0;
    StartSpec start;
    std::shared_ptr<const MeasuredLoad> measuredLoad;
    double measuredStartNumber = 0;
    int16_t startFromFile = 0;
    // The reference rows (1 and 2) and the element list (rows 13..20), from
    // column 60 up to the selection marker's column, as the screen showed
    // them when the state was committed.
    Image referenceRows;
    Image elementRows;
};

inline constexpr size_t historyDepth = 200; // undo steps kept (about 21 KB each)
// What the history may hold, its states and the measured loads they share
// (each load counted once): past it the oldest undo steps go first. Two
// measurements of a million points each fit.
inline constexpr size_t historyByteLimit = size_t{64} << 20;

// The undo history: the state last committed, the steps before it (the
// latest last) and the steps undone (the latest undone last).
struct NetworkHistory {
    NetworkSnapshot committed;
    std::deque<NetworkSnapshot> undo;
    std::deque<NetworkSnapshot> redo;
};

struct ChartState {
    // Cursor and readout point
    double cursorX = 234; // chart position of the cursor (whole numbers)
    double cursorY = 173;
    double cursorGammaRe = 0; // the readout point
    double cursorGammaIm = 0;
    int16_t impedancePanelMode = 0; // 0 X and B, 1 Cs and Cp, 2 Ls and Lp
    int16_t gammaPanelMode = 0;     // 0 |r| and phi, 1 Rer and Imr
    CursorReadout readout;

    // Diagram overlays
    std::array<int16_t, 3 * overlayWords> overlayStore{}; // overlay k at k * overlayWords
    std::array<int16_t, 3> overlayWordCounts{};           // last word used in each overlay
    std::string installedDataFolder; // the program's own folder (kvx.pic); empty if unknown

    // Points per arc as kvx.cfg or the last answer gave them
    double cfgPointsPerArc = 20;

    // Start point
    StartSpec start;

    // Construction marks
    Image markPointImage;     // one pixel of colour 10
    Image circlePointImage;   // one pixel of colour 2
    double circlePending = 0; // 1: the next T completes a circle
    double circleCentreRe = 0;
    double circleCentreIm = 0;
    double circleCentreX = 0;
    double circleCentreY = 0;
    double circleEdgeRe = 0;
    double circleEdgeIm = 0;
    double circleRadius = 0;
    double circlePointCount = 0;
    // Recorded marks of the last sweep or Monte Carlo run, replayed by the erase key
    std::array<std::array<int16_t, 2>, markBufferCapacity + 1> markBuffer{}; // (x, y) chart pixels
    double markCount = 0;                                                    // valid entries

    // Answers of the element editor, kept from one dialog to the next
    std::string kindText;        // one character
    std::string valueText;       // value as typed
    std::string connectionText;  // one character: S, P or a digit 0..4
    std::string reactanceText;   // reactance of Z, or line impedance of T
    std::string velocityText;    // velocity factor of T
    std::string attenuationText; // loss of T in dB per metre

    // The measured load a start point can be taken from
    MeasuredLoad measuredLoad;
    double measuredStartNumber = 0;   // file number of the measurement a start point of mode 6
                                      // follows; 0: none (a file named on the command line)
    int16_t measuredStartPending = 0; // 1: the measurement named on the command line becomes
                                      // the start point once start-up has asked Z0 and f0
    int16_t startFromFile = 0;        // 1: the start point is the one a network file gave;
                                      // its link item is saved back as it was read

    NetworkHistory history;

    BandState band; // the band view (ctrl-B)
};

} // namespace velmora
