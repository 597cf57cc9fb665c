// The undo history of the network.
//
//   currentNetworkSnapshot . the state and its panel rows, the measured load
//                            shared with any state the history holds that
//                            has the same
//   historyBytes ........... the states and their loads, each load once
//   sameNetwork ............ the evaluated quantities compared bit for bit
//   showNetworkSnapshot .... the old network taken off the chart, the new
//                            one put in the tables and evaluated from 1
//   commitNetworkChange .... a changed state becomes an undo step, the
//                            oldest going past the depth and the bytes
//   undo / redo ............ the committed state and one of a stack swap

#include "chart/network_history.h"

#include "chart/element_panel.h"
#include "chart/reference_settings.h"
#include "chart/start_point.h"
#include "network/arc_points.h"
#include "network/cascade.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "program/program.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace velmora {

namespace {

// The panel rows a state is shown with, in screen pixels: columns 60..78 of
// text rows 1 and 2, and of rows 13..20.
constexpr int panelLeft = (panelColumn - 1) * cellWidth;
constexpr int panelRight = (selectionColumn - 1) * cellWidth - 1;
constexpr int referenceTop = (z0Row - 1) * cellHeight;
constexpr int referenceBottom = f0Row * cellHeight - 1;
constexpr int elementTop = (elementRow(1) - 1) * cellHeight;
constexpr int elementBottom = elementRow(maxElements) * cellHeight - 1;
// A list row without an element: the kind, the value and the connection
// blank, the key legend after them kept.
constexpr std::string_view blankListLine = "              ";

NetworkHistory& history() {
    return g.chart.history;
}

// Numbers compared bit for bit: a value that is no number (a damaged file
// can hold one) is the same as itself.
bool sameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

template <typename T, size_t n>
bool sameBits(const std::array<T, n>& a, const std::array<T, n>& b) {
    for (size_t i = 0; i < n; ++i)
        if (!sameBits(a[i], b[i])) return false;
    return true;
}

bool sameStart(const StartSpec& a, const StartSpec& b) {
    return sameBits(a.startMode, b.startMode) && a.startFormLetter == b.startFormLetter &&
           a.startUnitLetter == b.startUnitLetter && sameBits(a.startRealPart, b.startRealPart) &&
           sameBits(a.startValue, b.startValue) && sameBits(a.startMagnitude, b.startMagnitude) &&
           sameBits(a.startPhaseDeg, b.startPhaseDeg) &&
           sameBits(a.shownMagnitude, b.shownMagnitude) &&
           sameBits(a.shownPhaseDeg, b.shownPhaseDeg) &&
           sameBits(a.shownRealPart, b.shownRealPart) && sameBits(a.shownValue, b.shownValue);
}

bool sameLoad(const MeasuredLoad& a, const MeasuredLoad& b) {
    if (!sameBits(a.referenceOhm, b.referenceOhm) || a.points.size() != b.points.size())
        return false;
    for (size_t i = 0; i < a.points.size(); ++i) {
        const MeasuredPoint& p = a.points[i];
        const MeasuredPoint& q = b.points[i];
        if (!sameBits(p.fMHz, q.fMHz) || !sameBits(p.s.re, q.s.re) || !sameBits(p.s.im, q.s.im))
            return false;
    }
    return true;
}

bool sameLoad(const std::shared_ptr<const MeasuredLoad>& a,
              const std::shared_ptr<const MeasuredLoad>& b) {
    if (a == b) return true;
    static const MeasuredLoad none;
    return sameLoad(a ? *a : none, b ? *b : none);
}

// A load of the states in `steps` that is the same as `load`, or null. A
// load shared by neighbouring states is compared once.
std::shared_ptr<const MeasuredLoad> heldLoadLike(const MeasuredLoad& load,
                                                 const std::deque<NetworkSnapshot>& steps) {
    const MeasuredLoad* compared = nullptr;
    for (auto s = steps.rbegin(); s != steps.rend(); ++s) {
        const MeasuredLoad* held = s->measuredLoad.get();
        if (!held || held == compared) continue;
        if (sameLoad(*held, load)) return s->measuredLoad;
        compared = held;
    }
    return nullptr;
}

// The measured load of the program, shared with every state the history
// holds that has the same (the committed one first, which it nearly always
// is): a long measurement is copied only when it is new to the history, so
// that loading two files in turn keeps two copies however many steps there
// are.
std::shared_ptr<const MeasuredLoad> sharedMeasuredLoad() {
    const NetworkHistory& h = history();
    const MeasuredLoad& load = g.chart.measuredLoad;
    const auto& committed = h.committed.measuredLoad;
    if (committed && sameLoad(*committed, load)) return committed;
    if (!committed && load.points.empty()) return committed;
    for (const std::deque<NetworkSnapshot>* steps : {&h.undo, &h.redo})
        if (auto held = heldLoadLike(load, *steps)) return held;
    return std::make_shared<const MeasuredLoad>(load);
}

// The state without its panel rows.
NetworkSnapshot networkState() {
    const NetworkState& n = g.network;
    NetworkSnapshot s;
    s.z0Ohm = n.z0Ohm;
    s.f0MHz = n.f0MHz;
    s.pointsPerArc = n.pointsPerArc;
    s.cfgPointsPerArc = g.chart.cfgPointsPerArc;
    s.elementCount = n.elementCount;
    s.elementTable = n.elementTable;
    s.elementParams = n.elementParams;
    s.startNode = n.nodeTable[0];
    s.startMarkX = n.arcPixels[0][0];
    s.startMarkY = n.arcPixels[0][1];
    s.start = g.chart.start;
    s.measuredLoad = sharedMeasuredLoad();
    s.measuredStartNumber = g.chart.measuredStartNumber;
    s.startFromFile = g.chart.startFromFile;
    return s;
}

void capturePanelRows(NetworkSnapshot& s) {
    setViewportWhole();
    captureImage(panelLeft, referenceTop, panelRight, referenceBottom, s.referenceRows);
    captureImage(panelLeft, elementTop, panelRight, elementBottom, s.elementRows);
    setChartViewport();
}

bool isDrawn(int k) {
    return g.network.nodeTable[static_cast<size_t>(k)][node::drawn] == 1;
}

// Everything of the network on the chart taken off by exclusive-or: the end
// mark, the arcs and the start mark.
void takeNetworkOffChart() {
    setChartViewport();
    if (isDrawn(1)) toggleEndMark();
    for (int k = 1; k <= maxElements; ++k) {
        if (!isDrawn(k)) continue;
        eraseArc(k);
        g.network.nodeTable[static_cast<size_t>(k)][node::drawn] = 0;
    }
    if (isDrawn(0)) putStartMarker();
}

size_t loadBytes(const MeasuredLoad& load) {
    return sizeof load + load.points.capacity() * sizeof(MeasuredPoint);
}

size_t stepBytes(const NetworkSnapshot& s) {
    return sizeof s + s.referenceRows.pixels.capacity() + s.elementRows.pixels.capacity();
}

// Every state, and every load the first time a state holds it.
size_t historyBytes(const NetworkHistory& h) {
    std::vector<const MeasuredLoad*> counted;
    size_t bytes = 0;
    const auto add = [&](const NetworkSnapshot& s) {
        bytes += stepBytes(s);
        const MeasuredLoad* load = s.measuredLoad.get();
        if (!load || std::find(counted.begin(), counted.end(), load) != counted.end()) return;
        counted.push_back(load);
        bytes += loadBytes(*load);
    };
    add(h.committed);
    for (const NetworkSnapshot& s : h.undo) add(s);
    for (const NetworkSnapshot& s : h.redo) add(s);
    return bytes;
}

// The oldest undo steps go while the history holds more than its bound; a
// load goes with the last state that holds it (the states are its only
// owners).
void holdToByteLimit(NetworkHistory& h) {
    size_t bytes = historyBytes(h);
    while (bytes > historyByteLimit && !h.undo.empty()) {
        const NetworkSnapshot& oldest = h.undo.front();
        bytes -= stepBytes(oldest);
        if (oldest.measuredLoad && oldest.measuredLoad.use_count() == 1)
            bytes -= loadBytes(*oldest.measuredLoad);
        h.undo.pop_front();
    }
}

void putStateInTables(const NetworkSnapshot& s) {
    NetworkState& n = g.network;
    n.z0Ohm = s.z0Ohm;
    n.f0MHz = s.f0MHz;
    n.pointsPerArc = s.pointsPerArc;
    n.drawnPointsPerArc = s.pointsPerArc;
    g.chart.cfgPointsPerArc = s.cfgPointsPerArc;
    n.elementCount = s.elementCount;
    n.elementTable = s.elementTable;
    n.elementParams = s.elementParams;
    n.nodeTable[0] = s.startNode;
    n.arcPixels[0][0] = s.startMarkX;
    n.arcPixels[0][1] = s.startMarkY;
    g.chart.start = s.start;
    g.chart.measuredLoad = s.measuredLoad ? *s.measuredLoad : MeasuredLoad{};
    g.chart.measuredStartNumber = s.measuredStartNumber;
    g.chart.startFromFile = s.startFromFile;
    n.evalPending = 0;
}

void putImageWhole(double x, double y, const Image& img) {
    setViewportWhole();
    putImage(x, y, img, PutMode::replace);
    setChartViewport();
}

void printElementList() {
    const int count = elementRowsInUse(g.network.elementCount);
    for (int k = 1; k <= maxElements; ++k) {
        if (k <= count) {
            printElementLine(k);
        } else {
            locateText(elementRow(k), panelColumn);
            printText(blankListLine);
        }
    }
}

void showPanelRows(const NetworkSnapshot& s) {
    if (!s.referenceRows.pixels.empty()) putImageWhole(panelLeft, referenceTop, s.referenceRows);
    if (s.elementRows.pixels.empty()) {
        printElementList();
    } else {
        putImageWhole(panelLeft, elementTop, s.elementRows);
    }
}

// The committed state goes onto one stack, the one from the other becomes
// committed and is shown.
void stepThrough(std::deque<NetworkSnapshot>& from, std::deque<NetworkSnapshot>& to) {
    if (from.empty()) {
        beep();
        return;
    }
    NetworkHistory& h = history();
    to.push_back(std::move(h.committed));
    h.committed = std::move(from.back());
    from.pop_back();
    showNetworkSnapshot(h.committed);
}

// A regulation burst whose evaluation is still due is a step of its own:
// evaluated and committed before the history moves.
void finishPendingEvaluation() {
    if (g.network.evalPending != 1) return;
    g.network.evalPending = 0;
    evaluateCascade();
    commitNetworkChange();
}

} // namespace

NetworkSnapshot currentNetworkSnapshot() {
    NetworkSnapshot s = networkState();
    capturePanelRows(s);
    return s;
}

bool sameNetwork(const NetworkSnapshot& a, const NetworkSnapshot& b) {
    return sameBits(a.z0Ohm, b.z0Ohm) && sameBits(a.f0MHz, b.f0MHz) &&
           sameBits(a.pointsPerArc, b.pointsPerArc) &&
           sameBits(a.cfgPointsPerArc, b.cfgPointsPerArc) &&
           sameBits(a.elementCount, b.elementCount) && sameBits(a.elementTable, b.elementTable) &&
           sameBits(a.elementParams, b.elementParams) && sameBits(a.startNode, b.startNode) &&
           sameBits(a.startMarkX, b.startMarkX) && sameBits(a.startMarkY, b.startMarkY) &&
           sameStart(a.start, b.start) && sameLoad(a.measuredLoad, b.measuredLoad) &&
           sameBits(a.measuredStartNumber, b.measuredStartNumber) &&
           a.startFromFile == b.startFromFile;
}

void showNetworkSnapshot(const NetworkSnapshot& s) {
    takeNetworkOffChart();
    putStateInTables(s);
    if (isDrawn(0)) putStartMarker();
    showPanelRows(s);
    evaluateCascadeFrom(1);
    selectCursorWithReadout();
}

void commitNetworkChange() {
    NetworkHistory& h = history();
    NetworkSnapshot now = networkState();
    if (sameNetwork(now, h.committed)) {
        // The same state may be listed anew (a lower-case key on an
        // impedance parameter of 0 lists it and changes nothing): the state
        // is shown with the rows it was last seen with.
        capturePanelRows(h.committed);
        return;
    }
    capturePanelRows(now);
    h.undo.push_back(std::move(h.committed));
    if (h.undo.size() > historyDepth) h.undo.pop_front();
    h.redo.clear();
    h.committed = std::move(now);
    holdToByteLimit(h);
}

size_t networkHistoryBytes() {
    return historyBytes(history());
}

void clearNetworkHistory() {
    NetworkHistory& h = history();
    h.undo.clear();
    h.redo.clear();
    h.committed = currentNetworkSnapshot();
}

void undoNetworkChange() {
    finishPendingEvaluation();
    NetworkHistory& h = history();
    stepThrough(h.undo, h.redo);
}

void redoNetworkChange() {
    finishPendingEvaluation();
    NetworkHistory& h = history();
    stepThrough(h.redo, h.undo);
}

} // namespace velmora
