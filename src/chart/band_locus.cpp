// The locus of the end point over the band.
//
//   chartPositionOf .. Γ to chart coordinates, as the arcs put their points
//   locusPoint ....... the end point and the start point at one frequency
//   closeEnough ...... two points near enough on the chart to be joined
//   refine ........... an interval halved until its points are close enough
//   evaluateBandLocus  the first split refined, and the worst SWR

#include "chart/band_locus.h"

#include "chart/band_load.h"
#include "network/end_point.h"
#include "program/program.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace velmora {

namespace {

BandLocusPoint locusPoint(const BandCascade& cascade, double fMHz) {
    const Complex load = bandLoadAt(fMHz);
    return {fMHz, bandCascadeEnd(cascade, load, fMHz), load};
}

bool finite(Complex gamma) {
    return std::isfinite(gamma.re) && std::isfinite(gamma.im);
}

bool near(Complex a, Complex b) {
    if (!finite(a) || !finite(b)) return true; // no halving brings a gap back
    const ChartPosition p = chartPositionOf(a);
    const ChartPosition q = chartPositionOf(b);
    return std::max(std::abs(p.x - q.x), std::abs(p.y - q.y)) <= bandJoinPixels;
}

// The start point's own locus is drawn too where it follows the frequency.
bool closeEnough(const BandLocusPoint& a, const BandLocusPoint& b, bool loadMoves) {
    return near(a.end, b.end) && (!loadMoves || near(a.load, b.load));
}

struct Refinement {
    const BandCascade& cascade;
    bool loadMoves;
};

// Appends the points strictly between a and b, then b.
void refine(const Refinement& r, const BandLocusPoint& a, const BandLocusPoint& b, int halvings) {
    auto& locus = g.chart.band.locus;
    const bool full = locus.size() + 2 > static_cast<size_t>(bandMaxLocusPoints);
    if (halvings < bandMaxHalvings && !full && !closeEnough(a, b, r.loadMoves)) {
        const BandLocusPoint middle = locusPoint(r.cascade, 0.5 * (a.fMHz + b.fMHz));
        refine(r, a, middle, halvings + 1);
        refine(r, middle, b, halvings + 1);
        return;
    }
    locus.push_back(b);
}

double worstSwrOf(const std::vector<BandLocusPoint>& locus) {
    double worst = 0;
    for (const BandLocusPoint& p : locus) {
        const double swr = endPointSwr(p.end);
        worst = std::isnan(swr) ? std::numeric_limits<double>::infinity() : std::max(worst, swr);
        if (std::isinf(worst)) break;
    }
    return worst;
}

} // namespace

ChartPosition chartPositionOf(Complex gamma) {
    return {232 * gamma.re + 234, (-gamma.im) * 172 + 173};
}

Complex bandEndAt(const BandCascade& cascade, double fMHz) {
    return bandCascadeEnd(cascade, bandLoadAt(fMHz), fMHz);
}

void evaluateBandLocus(const BandCascade& cascade) {
    BandState& band = g.chart.band;
    band.locus.clear();
    band.locus.reserve(bandMaxLocusPoints + bandFirstIntervals + 1);
    const Refinement r{cascade, bandLoadFollowsFrequency()};
    const double low = band.lowMHz;
    const double span = band.highMHz - band.lowMHz;
    BandLocusPoint before = locusPoint(cascade, low);
    band.locus.push_back(before);
    for (int i = 1; i <= bandFirstIntervals; ++i) {
        const double f =
            i == bandFirstIntervals ? band.highMHz : low + span * i / bandFirstIntervals;
        const BandLocusPoint next = locusPoint(cascade, f);
        refine(r, before, next, 0);
        before = next;
    }
    band.worstSwr = worstSwrOf(band.locus);
}

} // namespace velmora
