// The measured load at the design frequency.
//
//   takeMeasuredLoad ..... a successful reading replaces the measurement
//   measuredSAt .......... S at f0: binary search, then linear in re and im

#include "chart/measured_load.h"

#include "network/renormalisation.h"
#include "program/program.h"

#include <algorithm>
#include <utility>

namespace velmora {

namespace {

Complex between(Complex a, Complex b, double t) {
    return {a.re + t * (b.re - a.re), a.im + t * (b.im - a.im)};
}

struct SAtFrequency {
    Complex s;
    MeasuredRange range = MeasuredRange::inside;
};

// S at f0 and where f0 lies; the measurement is not empty. A measured
// frequency gives its own value exactly.
SAtFrequency measuredSAt(const std::vector<MeasuredPoint>& points, double f0MHz) {
    if (!(f0MHz >= points.front().fMHz)) return {points.front().s, MeasuredRange::below};
    if (f0MHz > points.back().fMHz) return {points.back().s, MeasuredRange::above};
    // The first point above f0, so that point - 1 is at or below it.
    const auto upper =
        std::upper_bound(points.begin(), points.end(), f0MHz,
                         [](double f, const MeasuredPoint& point) { return f < point.fMHz; });
    if (upper == points.end()) return {points.back().s, MeasuredRange::inside};
    const MeasuredPoint& low = *(upper - 1);
    const MeasuredPoint& high = *upper;
    const double t = (f0MHz - low.fMHz) / (high.fMHz - low.fMHz);
    return {between(low.s, high.s, t), MeasuredRange::inside};
}

} // namespace

bool takeMeasuredLoad(TouchstoneReading& reading) {
    if (!reading.ok) return false;
    std::swap(g.chart.measuredLoad, reading.load);
    return true;
}

MeasuredGamma measuredGammaAt(double f0MHz, double z0Ohm) {
    const MeasuredLoad& load = g.chart.measuredLoad;
    if (load.points.empty()) return {};
    const SAtFrequency at = measuredSAt(load.points, f0MHz);
    return {renormalisedGamma(at.s, load.referenceOhm, z0Ohm), at.range};
}

} // namespace velmora
