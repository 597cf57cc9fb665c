// Run steps with their arcs deferred.
//
//   mayDefer .......... the steps whose arcs can be caught up exactly
//   elementOutputAt ... one element at its full size, as its arc ends
//   evaluateRunStep ... the nodes and the end point only, or the drawn evaluation
//   drawDeferredArcs .. the drawn step erased and the last one drawn
//   readPixelAsDrawn .. the pixel read, with the two steps' pixels on it

#include "network/deferred_arcs.h"

#include "network/arc_points.h"
#include "network/cascade.h"
#include "network/element_kinds.h"
#include "network/element_output.h"
#include "network/element_setting.h"
#include "network/table_element.h"
#include "platform/screen.h"
#include "program/program.h"
#include "ui/screen_layout.h"

#include <cmath>
#include <cstddef>

namespace velmora {

namespace {

bool onePixel(const Image& img) {
    return img.width == 1 && img.height == 1 && img.pixels.size() == 1;
}

// The element count as the rows a step evaluates, where the drawn
// evaluation and this one agree on them: a whole number from 1 to 8.
int deferredRows() {
    const double count = g.network.elementCount;
    const int rows = elementRowsInUse(count);
    return rows == count ? rows : 0;
}

bool allDrawn(int rows) {
    for (int k = 1; k <= rows; ++k)
        if (g.network.nodeTable[static_cast<size_t>(k)][node::drawn] != 1) return false;
    return true;
}

// One point per arc on the screen and in the step, so that the screen holds
// one pixel of each arc to erase; the first step of a run, which erases the
// arcs drawn before it with more points, is drawn.
bool mayDefer(int rows) {
    const NetworkState& n = g.network;
    return n.drawEveryStep == 0 && rows >= 1 && arcPointCount(n.pointsPerArc) == 1 &&
           arcPointCount(n.drawnPointsPerArc) == 1 && allDrawn(rows) && onePixel(n.arcPointImage) &&
           onePixel(n.endMarkImage);
}

Complex nodeGamma(int k) {
    const auto& row = g.network.nodeTable[static_cast<size_t>(k)];
    return {row[node::gammaRe], row[node::gammaIm]};
}

// Element k from the node before it, with the kind and connection the
// cascade reads: the last point of the arc it would draw.
Complex elementOutputAt(int k, Complex before, const ElementSetting& at) {
    const ElementParts parts = tableElementParts(k);
    const double kindCode = g.network.elementTable[static_cast<size_t>(k)][field::kindCode];
    const ElementKindRow* kind = elementKindOfLetter(codeCharacter(kindCode));
    return elementOutputOf(kind, parts.connection)(parts, offOpenAndShort(before), at);
}

// The colour that the puts of a drawing would add at the pixel of (x, y).
// A position more than a pixel and a half away in either direction rounds
// to another pixel: only the few near it are rounded.
class PixelPuts {
  public:
    PixelPuts(double x, double y, int sx, int sy) : x_(x), y_(y), sx_(sx), sy_(sy) {}

    void put(double x, double y, const Image& img) {
        if (!(std::fabs(x - x_) <= 1.5 && std::fabs(y - y_) <= 1.5)) return;
        int px = 0;
        int py = 0;
        if (onePixelPutAt(x, y, px, py) && px == sx_ && py == sy_) colour_ ^= img.pixels[0];
    }
    // The four pixels of toggleEndMark, at the same positions.
    void endMark(double x, double y) {
        const Image& mark = g.network.endMarkImage;
        put(x - 1, y - 1, mark);
        put(x + 1, y + 1, mark);
        put(x - 1, y + 1, mark);
        put(x + 1, y - 1, mark);
    }
    int colour() const { return colour_; }

  private:
    double x_;
    double y_;
    int sx_;
    int sy_;
    int colour_ = 0;
};

} // namespace

void evaluateRunStep() {
    NetworkState& n = g.network;
    const int rows = deferredRows();
    if (!mayDefer(rows)) {
        evaluateCascadeFrom(1);
        n.arcsBehind = 0;
        return;
    }
    n.evalFirst = 1;
    n.evalLast = n.elementCount;
    n.titleDue = 1;
    setChartViewport();
    const ElementSetting at = currentElementSetting();
    for (int k = 1; k <= rows; ++k) {
        const Complex gamma = arcPointGamma(k, 1, elementOutputAt(k, nodeGamma(k - 1), at));
        auto& nodeRow = n.nodeTable[static_cast<size_t>(k)];
        nodeRow[node::gammaRe] = gamma.re;
        nodeRow[node::gammaIm] = gamma.im;
    }
    arcPointPosition(nodeGamma(rows), n.markX, n.markY);
    n.arcsBehind = 1;
}

// What the drawn evaluation of the last step would have done, from the
// nodes it left: the end mark off, each arc erased and its one point put,
// the end mark on at the new end.
void drawDeferredArcs() {
    NetworkState& n = g.network;
    if (n.arcsBehind == 0) return;
    n.arcsBehind = 0;
    const int rows = deferredRows();
    if (rows < 1) return;
    const ScreenState& screen = g.platform.screen;
    const int x1 = screen.viewX1, y1 = screen.viewY1, x2 = screen.viewX2, y2 = screen.viewY2;
    setChartViewport();
    toggleEndMark();
    for (int k = 1; k <= rows; ++k) {
        eraseArc(k);
        if (k == rows) n.drawnPointsPerArc = n.pointsPerArc;
        plotArcPoint(k, 1, nodeGamma(k));
        setArcEnd(k, 1);
    }
    toggleEndMark();
    n.markX = n.arcEndX;
    n.markY = n.arcEndY;
    setViewport(x1, y1, x2, y2);
}

// The screen holds the drawn step's arc points and end mark where drawing
// every step would hold the last step's: both sets put at the pixel again
// give the colour it would have.
int readPixelAsDrawn(double x, double y) {
    const int shown = readPixel(x, y);
    const NetworkState& n = g.network;
    const int rows = deferredRows();
    int sx = 0;
    int sy = 0;
    if (n.arcsBehind == 0 || shown < 0 || rows < 1 || !onePixelPutAt(x, y, sx, sy)) return shown;
    PixelPuts puts(x, y, sx, sy);
    puts.endMark(n.arcEndX, n.arcEndY);
    for (int k = 1; k <= rows; ++k) {
        const auto& drawn = n.arcPixels[static_cast<size_t>(k)];
        puts.put(drawn[2], drawn[3], n.arcPointImage);
        double px = 0;
        double py = 0;
        arcPointPosition(nodeGamma(k), px, py);
        puts.put(px, py, n.arcPointImage);
        if (k == rows) puts.endMark(px, py);
    }
    return shown ^ puts.colour();
}

} // namespace velmora
