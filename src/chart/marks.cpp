// Construction marks on the chart.
//
//   markPoint ....... Y: one pixel at the mark position
//   eraseMarks ...... ^: the recorded marks of the last run, each put again
//   markCircle ...... T: centre, then the circle through the second point
//   eraseLastCircle . t: the last circle put again
//   makeMarkImages .. the images of a marked point and of a circle's points

#include "chart/marks.h"

#include "chart/chart_geometry.h"
#include "network/program_constants.h"
#include "network/small_images.h"
#include "platform/failing_step.h"
#include "platform/screen.h"
#include "program/program.h"

#include <cmath>
#include <cstddef>

namespace velmora {

namespace {

constexpr double pointsPerUnitRadius = 900;

// A circle is never drawn with more points than one of radius 100, a hundred
// times the chart's: a larger one, around a point far off the chart, would
// otherwise take the program away for hours, and along the little of it that
// can cross the chart its points lie far apart anyway.
constexpr double maxCirclePoints = 100 * pointsPerUnitRadius;

void putCirclePoint(double x, double y) {
    putImage(x, y, g.chart.circlePointImage, PutMode::exclusiveOr);
}

void drawCircle() {
    const ChartState& c = g.chart;
    const double count = c.circlePointCount;
    for (double k = 1; k <= count; ++k) {
        const double theta = 2 * k * pi / count;
        const Complex point{std::cos(theta) * c.circleRadius + c.circleCentreRe,
                            std::sin(theta) * c.circleRadius + c.circleCentreIm};
        double x = 0;
        double y = 0;
        pixelFromGamma(point, x, y);
        putCirclePoint(x, y);
    }
}

} // namespace

void makeMarkImages() {
    makePixelImage(g.chart.circlePointImage, 2);
    makePixelImage(g.chart.markPointImage, 10);
}

void markPoint() {
    putImage(g.network.markX, g.network.markY, g.chart.markPointImage, PutMode::exclusiveOr);
}

void eraseMarks() {
    const auto& buffer = g.chart.markBuffer;
    for (size_t k = 0; k < buffer.size() && static_cast<double>(k) <= g.chart.markCount - 1; ++k) {
        g.network.markX = buffer[k][0];
        g.network.markY = buffer[k][1];
        markPoint();
    }
}

void markCircle() {
    ChartState& c = g.chart;
    if (c.circlePending != 1) {
        c.circlePending = 1;
        c.circleCentreRe = c.cursorGammaRe;
        c.circleCentreIm = c.cursorGammaIm;
        pixelFromGamma({c.circleCentreRe, c.circleCentreIm}, c.circleCentreX, c.circleCentreY);
        putCirclePoint(c.circleCentreX, c.circleCentreY);
        return;
    }
    c.circlePending = 0;
    c.circleEdgeRe = c.cursorGammaRe;
    c.circleEdgeIm = c.cursorGammaIm;
    if (c.circleEdgeRe == c.circleCentreRe && c.circleEdgeIm == c.circleCentreIm) {
        putCirclePoint(c.circleCentreX, c.circleCentreY); // the centre dot off again
        return;
    }
    const double dRe = c.circleCentreRe - c.circleEdgeRe;
    const double dIm = c.circleCentreIm - c.circleEdgeIm;
    assignFinite(c.circleRadius, std::sqrt(dRe * dRe + dIm * dIm));
    assignFinite(c.circlePointCount, std::floor(pointsPerUnitRadius * c.circleRadius));
    if (c.circlePointCount > maxCirclePoints) c.circlePointCount = maxCirclePoints;
    drawCircle();
}

void eraseLastCircle() {
    drawCircle();
}

} // namespace velmora
