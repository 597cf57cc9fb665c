// The objective of the band optimiser.
//
//   bandFrequencies .. the equally spaced frequencies of the band
//   bandObjective .... the rows in use and the start point at each frequency
//   bandHasResistanceToMatch .. a load the search can improve
//   bandElementOutput  one element at its full size, as the cascade computes
//                      it with one point per arc
//   bandEndGamma ..... the whole cascade at one frequency
//   bandChainMatrix .. the two-port of the cascade at one frequency
//   evaluateBand ..... |Γ| at every frequency, worst and mean SWR; by the
//                      loss, G_T and the end point from the two-port

#include "matching/band_objective.h"

#include "matching/band_start.h"
#include "network/element_output.h"
#include "network/element_quality.h"
#include "network/element_setting.h"
#include "network/end_point.h"
#include "network/match_synthesis.h"
#include "network/program_constants.h"
#include "program/program.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace velmora {

namespace {

// The node after element e of the given value, as the evaluation leaves it.
Complex bandElementOutput(const BandElement& e, double value, Complex before,
                          const ElementSetting& at) {
    const ElementParts parts{value, e.impedanceParam, e.velocityFactor, e.attenuationDbPerM,
                             e.connection};
    return e.output(parts, offOpenAndShort(before), at);
}

double magnitudeOf(Complex gamma) {
    return std::sqrt(gamma.re * gamma.re + gamma.im * gamma.im);
}

double finiteSwr(Complex gamma) {
    const double swr = endPointSwr(gamma);
    return std::isnan(swr) ? std::numeric_limits<double>::infinity() : swr;
}

// -10·log10(G_T); infinite where no power reaches the load, and where G_T
// is no finite number (a singular element value).
double lossDb(double gain) {
    if (!(gain > 0) || !std::isfinite(gain)) return std::numeric_limits<double>::infinity();
    return -10 * std::log10(gain);
}

// √(1 - G_T): |Γ| of a lossless network, 1 or more where nothing reaches the
// load, no number for a G_T that is none. A gain a hair above 1 (a lossless
// network matched, in round-off) is a perfect match.
double lossMagnitude(double gain) {
    if (!std::isfinite(gain)) return std::numeric_limits<double>::quiet_NaN();
    return std::sqrt(std::max(0.0, 1 - gain));
}

bool hasFiniteQuality(const BandObjective& o) {
    for (size_t k = 0; k < static_cast<size_t>(o.elementCount); ++k)
        if (isFiniteQuality(o.elements[k].quality)) return true;
    return false;
}

// The SWR figures, as the optimiser has always judged a network.
BandEvaluation evaluateBandSwr(const BandObjective& o, const ElementValues& values) {
    BandEvaluation e;
    double worst = 0;
    double sum = 0;
    for (int i = 0; i < o.frequencyCount; ++i) {
        const Complex gamma = bandEndGamma(o, values, i);
        e.magnitude[static_cast<size_t>(i)] = magnitudeOf(gamma);
        const double swr = finiteSwr(gamma);
        worst = std::max(worst, swr);
        sum += swr;
    }
    e.figures.worstSwr = worst;
    e.figures.meanSwr = o.frequencyCount > 0 ? sum / o.frequencyCount : 0;
    return e;
}

// The SWR and loss figures from the two-port at every frequency.
BandEvaluation evaluateBandLoss(const BandObjective& o, const ElementValues& values) {
    BandEvaluation e;
    e.figures.byLoss = true;
    double worstSwr = 0;
    double sumSwr = 0;
    double worstLoss = -std::numeric_limits<double>::infinity();
    double sumLoss = 0;
    for (int i = 0; i < o.frequencyCount; ++i) {
        const auto f = static_cast<size_t>(i);
        const ChainMatrix m = bandChainMatrix(o, values, i);
        const double gain = transducerGain(m, o.start[f]);
        e.magnitude[f] = lossMagnitude(gain);
        const double swr = finiteSwr(sourceSideGamma(m, o.start[f]));
        worstSwr = std::max(worstSwr, swr);
        sumSwr += swr;
        const double loss = lossDb(gain);
        worstLoss = std::max(worstLoss, loss);
        sumLoss += loss;
    }
    const int n = o.frequencyCount;
    e.figures.worstSwr = worstSwr;
    e.figures.meanSwr = n > 0 ? sumSwr / n : 0;
    e.figures.worstLossDb = n > 0 ? worstLoss : 0;
    e.figures.meanLossDb = n > 0 ? sumLoss / n : 0;
    return e;
}

} // namespace

int bandFrequencies(double lowMHz, double highMHz, std::span<double, bandFrequencyCount> fMHz) {
    fMHz[0] = lowMHz;
    if (!(highMHz > lowMHz)) return 1;
    constexpr int last = bandFrequencyCount - 1;
    for (int i = 1; i < last; ++i)
        fMHz[static_cast<size_t>(i)] = lowMHz + (highMHz - lowMHz) * i / last;
    fMHz[last] = highMHz;
    return bandFrequencyCount;
}

BandObjective bandObjective(std::span<const double> fMHz) {
    BandObjective o;
    o.elementCount = elementRowsInUse(g.network.elementCount);
    for (int k = 1; k <= o.elementCount; ++k) {
        const auto& row = g.network.elementTable[static_cast<size_t>(k)];
        const auto& params = g.network.elementParams[static_cast<size_t>(k)];
        const char kind = codeCharacter(row[field::kindCode]);
        const char connection = codeCharacter(row[field::connectionCode]);
        const ElementKindRow* kindRow = elementKindOfLetter(kind);
        o.elements[static_cast<size_t>(k - 1)] = {kind,
                                                  kindRow,
                                                  elementOutputOf(kindRow, connection),
                                                  connection,
                                                  params[param::impedanceParam],
                                                  params[param::velocityFactor],
                                                  params[param::attenuationDbPerM],
                                                  elementQuality(row[field::spare3])};
        o.values[static_cast<size_t>(k - 1)] = row[field::value];
    }
    o.byLoss = hasFiniteQuality(o);
    o.z0Ohm = g.network.z0Ohm;
    o.pi = pi;
    o.lightSpeed = g.network.lightSpeed;
    o.frequencyCount = static_cast<int>(std::min<size_t>(fMHz.size(), bandFrequencyCount));
    for (size_t i = 0; i < static_cast<size_t>(o.frequencyCount); ++i) {
        o.fMHz[i] = fMHz[i];
        o.start[i] = startPointAt(fMHz[i]);
    }
    return o;
}

bool bandHasResistanceToMatch(const BandObjective& o) {
    for (size_t i = 0; i < static_cast<size_t>(o.frequencyCount); ++i)
        if (hasResistanceToMatch(o.start[i])) return true;
    return false;
}

Complex bandEndGamma(const BandObjective& o, const ElementValues& values, int i) {
    const auto f = static_cast<size_t>(i);
    const ElementSetting at{o.z0Ohm, o.fMHz[f], o.pi, o.lightSpeed};
    Complex node = o.start[f];
    for (size_t k = 0; k < static_cast<size_t>(o.elementCount); ++k)
        node = bandElementOutput(o.elements[k], values[k], node, at);
    return node;
}

ChainMatrix bandChainMatrix(const BandObjective& o, const ElementValues& values, int i) {
    const ElementSetting at{o.z0Ohm, o.fMHz[static_cast<size_t>(i)], o.pi, o.lightSpeed};
    ChainMatrix m;
    for (size_t k = static_cast<size_t>(o.elementCount); k-- > 0;) {
        const BandElement& e = o.elements[k];
        const ElementParts parts{values[k], e.impedanceParam, e.velocityFactor, e.attenuationDbPerM,
                                 e.connection};
        m = chainProduct(m, elementChainMatrix(e.row, parts, e.quality, at));
    }
    return m;
}

// An end point without a finite SWR makes the worst and the mean infinite,
// and so does a frequency where no power reaches the load for the loss.
BandEvaluation evaluateBand(const BandObjective& o, const ElementValues& values) {
    return o.byLoss ? evaluateBandLoss(o, values) : evaluateBandSwr(o, values);
}

bool betterFigures(const BandFigures& a, const BandFigures& b) {
    if (a.byLoss) {
        if (a.worstLossDb != b.worstLossDb) return a.worstLossDb < b.worstLossDb;
        return a.meanLossDb < b.meanLossDb;
    }
    if (a.worstSwr != b.worstSwr) return a.worstSwr < b.worstSwr;
    return a.meanSwr < b.meanSwr;
}

} // namespace velmora
