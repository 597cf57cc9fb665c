#pragma once
// The best standard values of a solution: every part rounded down or up to
// a neighbour in its series, the choice over all parts that the band
// objective judges best.

#include "matching/band_objective.h"
#include "network/element_kinds.h"

#include <array>

namespace velmora {

// The series each element's value is rounded to: values[k - 1] of element k;
// none for a value that stays as it is.
using ElementSeries = std::array<RoundingSeries, maxElements>;

// Every element's own series, as its kind's row names it (none for a code
// that names no kind).
ElementSeries seriesOfKinds(const BandObjective& o);

struct StandardValues {
    ElementValues values{};
    BandFigures figures;
};

// Of all 2^n choices of the lower or the upper neighbour for the n values
// that lie between two series values (a value on the series, or no
// positive finite number, has one choice: itself), the one with the
// smallest worst SWR, or worst loss where the objective minimises the
// loss, ties by the mean. The nearest value of each part is the choice to
// beat: a choice replaces it only when it is strictly better, so the result
// is never worse than nearest rounding, and where every choice is judged
// alike (none reaches a finite figure) it is the nearest one.
StandardValues bestStandardValues(const BandObjective& o, const ElementValues& values,
                                  const ElementSeries& series);

} // namespace velmora
