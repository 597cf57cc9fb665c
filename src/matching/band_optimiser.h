#pragma once
// The band optimiser: the values of the network's elements that minimise
// the worst SWR over the band (ties broken by the mean SWR), each between a
// tenth and ten times its value at the start; for a network with an L or C
// of finite Q the worst transducer loss (ties: the mean loss).
//
// The search is NLopt's COBYLA on the minimax problem in epigraph form —
// minimise t subject to |Γ(f)| <= t at every frequency of the band (by the
// loss, √(1 - G_T(f)) <= t, the same for a lossless network), over the
// logarithms of the values' ratios to their start values — run from the
// start values and from a few points of the box drawn by a generator of its
// own with a fixed seed (never the program's chance source), then once more
// with a small step from the best point found (the polish). The search is
// held to the guards of search_guard.h and to these bounds.

#include "matching/band_objective.h"
#include "matching/search_guard.h"

namespace velmora {

// The band optimiser's bounds: evaluations over all its runs, a run's time
// (NLopt's maxtime) and the whole search's time, both far beyond what a
// search of ten elements takes, so that only a search that would otherwise
// go on meets them.
inline constexpr SearchLimits bandSearchLimits{20000, 10, 60};
// The search looks for a reason to stop after every so many evaluations,
// and between two runs.
inline constexpr int bandCheckInterval = 32;

struct BandOptimum {
    ElementValues values{}; // the best values found (the start values to begin with)
    BandFigures figures;    // their worst and mean SWR over the band
    int evaluations = 0;
    SearchEnd end = SearchEnd::none; // why the search ended before its runs did
};

// Asked at the search's checks with the best point so far and the context
// the search was given; true stops the search.
using BandSearchCheck = bool (*)(const BandOptimum& best, void* context);

// Whether element k of the objective (0-based) is varied: a Z, L, C or T
// whose value is positive.
bool variesInBand(const BandObjective& o, int k);

// The search from the objective's own values. check may be null.
BandOptimum findBandOptimum(const BandObjective& o, BandSearchCheck check = nullptr,
                            void* context = nullptr);

} // namespace velmora
