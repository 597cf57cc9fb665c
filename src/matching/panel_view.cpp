// The panel and the readout state a dialog keeps while it shows other networks.

#include "matching/panel_view.h"

#include "platform/platform_state.h"
#include "platform/screen.h"
#include "program/program.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

namespace velmora {

namespace {

// The readout, the element panel and the cursor row, and the status cell.
constexpr int panelLeft = (panelColumn - 1) * cellWidth;
// Cells count from 1, so cell n covers pixels (n - 1) * size to n * size - 1; the right and bottom
// edges are the last pixels inside the area.
constexpr int panelRight = panelLastColumn * cellWidth - 1;
constexpr int panelTop = (readoutRow::resistance - 1) * cellHeight;
constexpr int panelBottom = cursorRow * cellHeight - 1;
constexpr int statusTop = (statusRow - 1) * cellHeight;
// The status strip starts at panelLeft too, so it is one cell wide only while statusColumn equals
// panelColumn.
constexpr int statusRight = statusColumn * cellWidth - 1;

// An image without pixels is skipped, which leaves that part of the screen as it is.
void putBack(int x, int y, const Image& img) {
    if (!img.pixels.empty()) putImage(x, y, img, PutMode::replace);
}

} // namespace

// Must run before another network is shown. The edges are whole-screen pixels, hence the viewport
// switch; the chart viewport is set on return, whatever was set before.
PanelView capturePanelView() {
    PanelView view;
    setViewportWhole();
    captureImage(panelLeft, panelTop, panelRight, panelBottom, view.panelRows);
    captureImage(panelLeft, statusTop, statusRight, statusTop + cellHeight - 1, view.statusCell);
    setChartViewport();
    view.cursorGammaRe = g.chart.cursorGammaRe;
    view.cursorGammaIm = g.chart.cursorGammaIm;
    view.readout = g.chart.readout;
    view.selectedElement = g.network.selectedElement;
    view.elementReadout = g.network.elementReadout;
    view.markX = g.network.markX;
    view.markY = g.network.markY;
    return view;
}

// Does not put back the network itself: chooseSolution shows the old snapshot first, because
// showing one changes the values restored here.
void restorePanelView(const PanelView& view) {
    setViewportWhole();
    putBack(panelLeft, panelTop, view.panelRows);
    putBack(panelLeft, statusTop, view.statusCell);
    setChartViewport();
    // Plain assignments that draw nothing; the images put back above already show these values.
    g.chart.cursorGammaRe = view.cursorGammaRe;
    g.chart.cursorGammaIm = view.cursorGammaIm;
    g.chart.readout = view.readout;
    g.network.selectedElement = view.selectedElement;
    g.network.elementReadout = view.elementReadout;
    g.network.markX = view.markX;
    g.network.markY = view.markY;
}

} // namespace velmora
