// The band view's picture.
//
//   beginPixels ......... a new drawing: no pixel taken yet
//   addPixel ............ one chart pixel, once per drawing
//   addSegment .......... a straight run between two pixels, every pixel or
//                         every third (dotted)
//   addLocus ............ consecutive locus points joined
//   addCross ............ a marker
//   bandTickSpacing ..... 1, 2 or 5 times a power of ten
//   addTick ............. a short stroke across the locus
//   placeLabel .......... a label beside its tick, inside the viewport and
//                         clear of the labels before it, or none
//   collectBandPixels ... all of it
//   putBandPixels ....... on (or off) the screen

#include "chart/band_drawing.h"

#include "chart/band_load.h"
#include "chart/band_locus.h"
#include "chart/end_point_title.h"
#include "platform/font.h"
#include "platform/screen.h"
#include "program/program.h"
#include "ui/screen_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace velmora {

namespace {

// Both chart edges belong to the view, hence the added one: columns run from 0 to viewWidth - 1.
constexpr int viewWidth = chartViewRight - chartViewLeft + 1;
constexpr int viewHeight = chartViewBottom - chartViewTop + 1;
constexpr int crossArm = 2;
constexpr double tickHalfLength = 3;
constexpr double labelGap = 3;
constexpr int glyphWidth = 8;
constexpr int glyphHeight = 14;
constexpr int dotPeriod = 3;

BandState& band() {
    return g.chart.band;
}

// Raising the stamp frees every pixel at once without clearing the array. Entries that resize adds
// are zero, and the stamp is never zero while drawing, so they count as free too.
void beginPixels() {
    BandState& b = band();
    b.pixelStamp.resize(static_cast<size_t>(viewWidth) * viewHeight);
    // When the counter wraps, old entries could equal a coming stamp and pass for taken, so they
    // are wiped and counting restarts at 1.
    if (++b.stamp == 0) {
        std::fill(b.pixelStamp.begin(), b.pixelStamp.end(), 0);
        b.stamp = 1;
    }
    b.drawn.clear();
}

// The gate for every pixel of the view. It clips to the viewport and lets each pixel into the
// drawn list once; a pixel listed twice would cancel itself under exclusive-or and leave a hole
// where strokes cross.
void addPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= viewWidth || y >= viewHeight) return;
    BandState& b = band();
    uint32_t& taken = b.pixelStamp[static_cast<size_t>(y) * viewWidth + static_cast<size_t>(x)];
    if (taken == b.stamp) return;
    taken = b.stamp;
    b.drawn.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
}

// Positions far off the chart are left out before they become integers.
bool pixelOf(ChartPosition p, int& x, int& y) {
    constexpr double limit = 10000;
    // Written as a negated comparison so that a NaN coordinate is refused as well; the conversion
    // to int below would be undefined for it.
    if (!(std::abs(p.x) < limit && std::abs(p.y) < limit)) return false;
    x = static_cast<int>(std::nearbyint(p.x));
    y = static_cast<int>(std::nearbyint(p.y));
    return true;
}

// Pixels from (x0, y0) to (x1, y1), the first included and the last not;
// with dotted, only every third pixel of the run counted from phase.
void addSegment(int x0, int y0, int x1, int y1, bool dotted, int& phase) {
    // The longer axis sets the number of steps, so neighbouring pixels touch. From (0, 0) to (6,
    // 3) there are six steps, and at s = 4 the pixel is (4, 2).
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    // A run of no length still takes its one pixel and moves the phase on by one.
    for (int s = 0; s < std::max(steps, 1); ++s) {
        const double t = steps == 0 ? 0 : static_cast<double>(s) / steps;
        const int x = static_cast<int>(std::nearbyint(x0 + (x1 - x0) * t));
        const int y = static_cast<int>(std::nearbyint(y0 + (y1 - y0) * t));
        if (!dotted || phase % dotPeriod == 0) addPixel(x, y);
        ++phase;
    }
}

// The member pointer picks which curve of the locus is drawn, the end points or the start points.
// One phase runs through all the segments, so the dots stay evenly spaced even where segments are
// only a pixel or two long.
template <Complex BandLocusPoint::*member> void addLocus(bool dotted) {
    int phase = 0;
    bool havePrevious = false;
    int px = 0, py = 0;
    for (const BandLocusPoint& p : band().locus) {
        int x = 0, y = 0;
        if (!pixelOf(chartPositionOf(p.*member), x, y)) {
            // A point that has no pixel breaks the line: the next usable point starts a new run
            // instead of being joined across the gap.
            havePrevious = false;
            continue;
        }
        if (havePrevious) addSegment(px, py, x, y, dotted, phase);
        px = x;
        py = y;
        havePrevious = true;
    }
    // addSegment leaves out its last pixel because the next segment begins with it; after the
    // final segment nothing follows, so it is added here under the same dot rule.
    if (havePrevious && (!dotted || phase % dotPeriod == 0)) addPixel(px, py);
}

// Only the centre is rounded and the arms are counted from it, which keeps the cross symmetrical.
// Arms reaching over the viewport's edge are cut off by addPixel.
void addCross(Complex gamma) {
    int x = 0, y = 0;
    if (!pixelOf(chartPositionOf(gamma), x, y)) return;
    addPixel(x, y);
    for (int d = 1; d <= crossArm; ++d) {
        addPixel(x - d, y);
        addPixel(x + d, y);
        addPixel(x, y - d);
        addPixel(x, y + d);
    }
}

// A unit vector in chart coordinates, where y grows downwards, so the default points straight up.
struct Direction {
    double x = 0;
    double y = -1;
};

// Across the locus at f: perpendicular to the chord between two close
// frequencies on either side; straight up where they coincide.
Direction normalAt(const BandCascade& cascade, double fMHz) {
    // A thousandth of the band's width: 0.1 MHz for a band from 100 to 200. For a tick on a band
    // edge one of the two samples lies just outside the band.
    const double delta = 1e-3 * (band().highMHz - band().lowMHz);
    const ChartPosition a = chartPositionOf(bandEndAt(cascade, fMHz - delta));
    const ChartPosition b = chartPositionOf(bandEndAt(cascade, fMHz + delta));
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    // The negated test also catches a NaN length, from an end point that is no number, and falls
    // back to the upward direction.
    if (!(length > 1e-9)) return {};
    // The chord turned by a quarter and scaled to length 1: a chord of (3, 4) gives (-0.8, 0.6).
    return {-dy / length, dx / length};
}

void addTick(ChartPosition at, Direction n) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!pixelOf({at.x - tickHalfLength * n.x, at.y - tickHalfLength * n.y}, x0, y0) ||
        !pixelOf({at.x + tickHalfLength * n.x, at.y + tickHalfLength * n.y}, x1, y1))
        return;
    int phase = 0;
    addSegment(x0, y0, x1, y1, false, phase);
    addPixel(x1, y1);
}

bool insideView(const LabelBox& box) {
    // left + width is the first column after the box, so it may equal viewWidth.
    return box.left >= 0 && box.top >= 0 && box.left + box.width <= viewWidth &&
           box.top + box.height <= viewHeight;
}

// The strict comparisons keep at least one blank column or row between two labels. A box at 0 with
// width 8 covers columns 0 to 7; a neighbour at 8 is refused and one at 9 passes.
bool apart(const LabelBox& a, const LabelBox& b) {
    return a.left + a.width < b.left || b.left + b.width < a.left || a.top + a.height < b.top ||
           b.top + b.height < a.top;
}

bool clearOfOthers(const LabelBox& box, const BandLabels& labels) {
    for (int i = 0; i < labels.count; ++i)
        if (!apart(box, labels.boxes[static_cast<size_t>(i)])) return false;
    return true;
}

// The box's centre lies along n from the tick, far enough that the box
// keeps clear of the stroke.
LabelBox boxBeside(ChartPosition at, Direction n, const std::string& text) {
    LabelBox box;
    box.width = glyphWidth * static_cast<int>(text.size());
    box.height = glyphHeight;
    // The bracket is the box's extent along n, and half of it reaches from the centre to the edge.
    // With n straight up the reach is 3 + 3 + 7 = 13, so the box covers the rows 20 to 7 above the
    // tick's point and three rows stay blank beyond the stroke.
    const double reach =
        tickHalfLength + labelGap + 0.5 * (std::abs(n.x) * box.width + std::abs(n.y) * box.height);
    box.left = static_cast<int>(std::nearbyint(at.x + reach * n.x - 0.5 * box.width));
    box.top = static_cast<int>(std::nearbyint(at.y + reach * n.y - 0.5 * box.height));
    box.text = text;
    return box;
}

void addLabelPixels(const LabelBox& box) {
    for (size_t i = 0; i < box.text.size(); ++i) {
        // Each glyph row is one byte with its leftmost pixel in the top bit. The cast keeps
        // characters above 127 from becoming negative codes where char is signed.
        const uint8_t* rows = glyphRows(static_cast<uint8_t>(box.text[i]));
        for (int r = 0; r < glyphHeight; ++r)
            for (int c = 0; c < glyphWidth; ++c)
                if ((rows[r] & (0x80 >> c)) != 0)
                    addPixel(box.left + glyphWidth * static_cast<int>(i) + c, box.top + r);
    }
}

// Tries the side n points to, then the opposite one, and gives up if neither fits, leaving the
// tick without a label. addTicks calls this at most once per tick, so the bandMaxTicks boxes are
// enough.
void placeLabel(ChartPosition at, Direction n, double fMHz, BandLabels& labels) {
    const std::string text = titleFrequency(fMHz);
    for (const double side : {1.0, -1.0}) {
        const LabelBox box = boxBeside(at, {side * n.x, side * n.y}, text);
        if (!insideView(box) || !clearOfOthers(box, labels)) continue;
        addLabelPixels(box);
        labels.boxes[static_cast<size_t>(labels.count++)] = box;
        return;
    }
}

BandLabels addTicks(const BandCascade& cascade) {
    BandLabels labels;
    const BandTicks ticks = bandTickFrequencies(band().lowMHz, band().highMHz);
    // Ticks come in increasing frequency, so where two labels compete for room the one for the
    // lower frequency stays.
    for (int i = 0; i < ticks.count; ++i) {
        const double f = ticks.fMHz[static_cast<size_t>(i)];
        const Complex end = bandEndAt(cascade, f);
        if (!std::isfinite(end.re) || !std::isfinite(end.im)) continue;
        const ChartPosition at = chartPositionOf(end);
        const Direction n = normalAt(cascade, f);
        addTick(at, n);
        placeLabel(at, n, f, labels);
    }
    return labels;
}

// m · 10^e, exact where the power is: a division by 10^-e for a negative e.
double roundStep(int m, int e) {
    const double power = std::pow(10.0, std::abs(e));
    return e >= 0 ? m * power : m / power;
}

// k * m is formed as an integer first, so only the last operation rounds. For k = 3, m = 1, e = -1
// this is 3 / 10, the double nearest 0.3, whereas 3 * 0.1 comes out slightly above it.
double multipleOf(long long k, int m, int e) {
    const double power = std::pow(10.0, std::abs(e));
    return e >= 0 ? static_cast<double>(k * m) * power : static_cast<double>(k * m) / power;
}

// The default range is empty, its last multiple lying before its first.
struct MultipleRange {
    long long first = 0;
    long long last = -1;
};

MultipleRange multiplesInside(double low, double high, double step) {
    // Keeps a multiple that lies on an edge when the division falls just short: 0.3 / 0.1 gives
    // slightly less than 3, and a plain floor would lose it.
    constexpr double slack = 1e-9;
    return {static_cast<long long>(std::ceil(low / step - slack)),
            static_cast<long long>(std::floor(high / step + slack))};
}

// m = 0 stands for no spacing at all.
struct Spacing {
    int m = 0;
    int e = 0;
};

Spacing tickSpacingOf(double low, double high) {
    const double span = high - low;
    if (!(span > 0) || !std::isfinite(span) || !std::isfinite(low)) return {};
    // The search starts well below the answer, so the first step that fits is the smallest. For
    // 100 to 200, span / 8 is 12.5 and e starts at 0; steps 1, 2, 5 and 10 give 101, 51, 21 and 11
    // multiples, then 20 gives 6 and is taken.
    int e = static_cast<int>(std::floor(std::log10(span / bandMaxTicks))) - 1;
    for (;; ++e) {
        for (const int m : {1, 2, 5}) {
            const MultipleRange r = multiplesInside(low, high, roundStep(m, e));
            if (r.last - r.first + 1 <= bandMaxTicks) return {m, e};
        }
    }
}

} // namespace

double bandTickSpacing(double lowMHz, double highMHz) {
    const Spacing s = tickSpacingOf(lowMHz, highMHz);
    return s.m == 0 ? 0 : roundStep(s.m, s.e);
}

BandTicks bandTickFrequencies(double lowMHz, double highMHz) {
    BandTicks ticks;
    const Spacing s = tickSpacingOf(lowMHz, highMHz);
    if (s.m == 0) return ticks;
    const MultipleRange r = multiplesInside(lowMHz, highMHz, roundStep(s.m, s.e));
    for (long long k = r.first; k <= r.last && ticks.count < bandMaxTicks; ++k)
        ticks.fMHz[static_cast<size_t>(ticks.count++)] = multipleOf(k, s.m, s.e);
    return ticks;
}

// Works from the locus evaluateBandLocus has left in the band state, so that must run first. It
// only fills the drawn list; nothing reaches the screen before putBandPixels.
BandLabels collectBandPixels(const BandCascade& cascade) {
    beginPixels();
    const BandState& b = band();
    addLocus<&BandLocusPoint::end>(false);
    if (bandLoadFollowsFrequency()) addLocus<&BandLocusPoint::load>(true);
    if (!b.locus.empty()) {
        addCross(b.locus.front().end);
        addCross(b.locus.back().end);
    }
    const double f0 = g.network.f0MHz;
    // Strictly inside the band, since the edges have their crosses already.
    if (f0 > b.lowMHz && f0 < b.highMHz) addCross(bandEndAt(cascade, f0));
    return addTicks(cascade);
}

// Drawing and erasing are the same call, so the drawn list must stay unchanged between the two.
// With colour 3, a chart pixel of colour 5 becomes 6 and on the second call 5 again.
void putBandPixels() {
    BandState& b = band();
    if (b.pixelImage.pixels.size() != 1) b.pixelImage = {1, 1, {bandViewColour}};
    setChartViewport();
    for (const BandPixel& p : b.drawn) putImage(p.x, p.y, b.pixelImage, PutMode::exclusiveOr);
}

} // namespace velmora
