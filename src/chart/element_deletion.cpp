// Deleting an element: its arc and the later ones taken off the chart, the
// rows after it moved up, the rest evaluated and listed again.

#include "chart/element_deletion.h"

#include "chart/element_panel.h"
#include "chart/reference_settings.h"
#include "network/arc_points.h"
#include "network/cascade.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "program/program.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

#include <cstddef>
#include <string_view>

namespace velmora {

namespace {

// The kind, the value and the connection of a list line; the key legend
// after them stays.
constexpr std::string_view blankListLine = "              ";

int deletedElement(int count) {
    const double selected = g.network.selectedElement;
    if (g.network.elementReadout == 1 && selected >= 1 && selected <= count)
        return static_cast<int>(selected);
    return count;
}

// The arcs of elements k..count off the chart. Without element 1 the
// evaluation cannot find the end mark, so it goes here.
void takeArcsOff(int k, int count) {
    setChartViewport();
    auto& nodes = g.network.nodeTable;
    if (k == 1 && nodes[1][node::drawn] == 1) toggleEndMark();
    for (int j = k; j <= count; ++j) {
        auto& drawn = nodes[static_cast<size_t>(j)][node::drawn];
        if (drawn != 1) continue;
        eraseArc(j);
        drawn = 0;
    }
}

// Rows k+1..count up by one; the freed last row cleared.
void moveRowsUp(int k, int count) {
    NetworkState& n = g.network;
    for (int j = k; j < count; ++j) {
        n.elementTable[static_cast<size_t>(j)] = n.elementTable[static_cast<size_t>(j + 1)];
        n.elementParams[static_cast<size_t>(j)] = n.elementParams[static_cast<size_t>(j + 1)];
    }
    n.elementTable[static_cast<size_t>(count)] = {};
    n.elementParams[static_cast<size_t>(count)] = {};
    n.elementCount = count - 1;
}

void listFrom(int k, int count) {
    for (int j = k; j < count; ++j) printElementLine(j);
    locateText(elementRow(count), panelColumn);
    printText(blankListLine);
}

} // namespace

void deleteElement() {
    const int count = elementRowsInUse(g.network.elementCount);
    if (count == 0) {
        beep();
        return;
    }
    // A regulation key's evaluation still due belongs to the cascade before.
    if (g.network.evalPending == 1) {
        g.network.evalPending = 0;
        evaluateCascade();
    }
    const int k = deletedElement(count);
    selectCursor();
    takeArcsOff(k, count);
    moveRowsUp(k, count);
    listFrom(k, count);
    // With the last element gone, the new last one gives the end mark.
    evaluateCascadeFrom(k < count ? k : count - 1);
    selectCursorWithReadout();
}

} // namespace velmora
