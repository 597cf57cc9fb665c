// The best choice of standard values.
//
//   seriesOfKinds ...... each element's series from its kind's row
//   neighboursOf ....... the lower and upper neighbour of every value
//   nearestOf .......... the nearer of the two by ratio, for every value
//   choiceOf ........... the values for one pattern of bits: bit j set takes
//                        the upper neighbour of the j-th value with two
//   bestStandardValues . the nearest choice, then every pattern, the best
//                        kept

#include "matching/best_standard_values.h"

#include "matching/preferred_values.h"

#include <cstddef>
#include <cstdint>

namespace velmora {

namespace {

using Neighbours = std::array<SeriesNeighbours, maxElements>;

Neighbours neighboursOf(const BandObjective& o, const ElementValues& values,
                        const ElementSeries& series) {
    Neighbours n{};
    for (size_t k = 0; k < static_cast<size_t>(o.elementCount); ++k)
        n[k] = seriesNeighbours(series[k], values[k]);
    return n;
}

ElementValues nearestOf(const BandObjective& o, const ElementValues& values,
                        const ElementSeries& series) {
    ElementValues nearest = values;
    for (size_t k = 0; k < static_cast<size_t>(o.elementCount); ++k)
        nearest[k] = nearestInSeries(series[k], values[k]);
    return nearest;
}

ElementValues choiceOf(const BandObjective& o, const ElementValues& values, const Neighbours& n,
                       uint32_t pattern) {
    ElementValues chosen = values;
    int bit = 0;
    for (size_t k = 0; k < static_cast<size_t>(o.elementCount); ++k) {
        if (n[k].lower == n[k].upper) {
            chosen[k] = n[k].lower;
            continue;
        }
        chosen[k] = ((pattern >> bit) & 1U) != 0 ? n[k].upper : n[k].lower;
        ++bit;
    }
    return chosen;
}

int choicesOf(const BandObjective& o, const Neighbours& n) {
    int two = 0;
    for (size_t k = 0; k < static_cast<size_t>(o.elementCount); ++k)
        if (n[k].lower != n[k].upper) ++two;
    return two;
}

} // namespace

ElementSeries seriesOfKinds(const BandObjective& o) {
    ElementSeries series{};
    for (size_t k = 0; k < static_cast<size_t>(o.elementCount); ++k) {
        const ElementKindRow* row = o.elements[k].row;
        series[k] = row != nullptr ? row->rounding : RoundingSeries::none;
    }
    return series;
}

StandardValues bestStandardValues(const BandObjective& o, const ElementValues& values,
                                  const ElementSeries& series) {
    StandardValues best;
    best.values = nearestOf(o, values, series);
    best.figures = evaluateBand(o, best.values).figures;
    const Neighbours n = neighboursOf(o, values, series);
    const uint32_t patterns = 1U << choicesOf(o, n); // at most 2^8
    for (uint32_t pattern = 0; pattern < patterns; ++pattern) {
        const ElementValues chosen = choiceOf(o, values, n, pattern);
        const BandFigures figures = evaluateBand(o, chosen).figures;
        if (betterFigures(figures, best.figures)) best = {chosen, figures};
    }
    return best;
}

} // namespace velmora
