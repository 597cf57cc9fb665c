// The band optimiser on NLopt.
//
//   BandSearch ......... the varied elements, the guard, the best point and
//                        the last evaluation (NLopt asks for the objective
//                        and the constraints at the same point)
//   evaluateAt ......... the objective at a point of the search space
//   epigraph ........... t, and |Γ(f)| - t for every frequency (by the
//                        loss √(1 - G_T(f)) - t)
//   localRun ........... one COBYLA run from a point, with its first step
//   findBandOptimum .... the start values, the random starts, the polish,
//                        with the guard's checks between them

#include "matching/band_optimiser.h"

#include "network/element_kinds.h"
#include "network/network_state.h"

#include <nlopt.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <random>
#include <vector>

namespace velmora {

namespace {

// Each value lies between a tenth and ten times its start value: its
// logarithmic ratio to it within ±ln 10.
const double ratioBound = std::log(10.0);
// Starts beside the start values, and the seed of their generator.
constexpr int randomStarts = 11;
constexpr uint64_t startSeed = 0x5eedba4d0f7e1a11ULL;
// Evaluations of one run at most, and its first step in the logarithmic
// ratios; the polish takes smaller steps.
constexpr int runEvaluations = 1500;
constexpr double firstStep = 0.3;
constexpr double polishStep = 0.02;
constexpr double polishTolerance = 1e-9;
constexpr double runTolerance = 1e-6;
// The largest t, above the guard's penalty.
constexpr double largestBound = 2 * penaltyMagnitude;

struct BandSearch {
    const BandObjective* objective = nullptr;
    std::array<int, maxElements> varied{}; // element indices, 0-based
    int variedCount = 0;
    BandSearchCheck check = nullptr;
    void* context = nullptr;
    SearchGuard guard;
    BandOptimum best;
    // The last point evaluated (its ratios) and what it gave.
    std::array<double, maxElements> lastRatios{};
    bool haveLast = false;
    BandEvaluation last;
};

// Held to the bounds exactly, whatever the exponential's rounding.
ElementValues valuesAt(const BandSearch& s, const double* ratios) {
    ElementValues values = s.objective->values;
    for (int j = 0; j < s.variedCount; ++j) {
        const auto k = static_cast<size_t>(s.varied[static_cast<size_t>(j)]);
        const double start = s.objective->values[k];
        values[k] = std::clamp(start * std::exp(ratios[j]), start / 10, start * 10);
    }
    return values;
}

bool sameRatios(const BandSearch& s, const double* ratios) {
    if (!s.haveLast) return false;
    for (int j = 0; j < s.variedCount; ++j)
        if (ratios[j] != s.lastRatios[static_cast<size_t>(j)]) return false;
    return true;
}

// The guard's check: the caller's, with the best point so far.
bool checkSearch(void* data) {
    const BandSearch& s = *static_cast<const BandSearch*>(data);
    return s.check && s.check(s.best, s.context);
}

// The evaluation count ends the search at its limit, the guard's checks at
// their request; both by NLopt's forced stop, which the runs catch.
void countEvaluation(BandSearch& s) {
    const bool last = countSearchEvaluation(s.guard);
    s.best.evaluations = s.guard.evaluations;
    if (last) throw nlopt::forced_stop();
    if (s.guard.evaluations % bandCheckInterval == 0 && searchMustStop(s.guard))
        throw nlopt::forced_stop();
}

const BandEvaluation& evaluateAt(BandSearch& s, const double* ratios) {
    if (sameRatios(s, ratios)) return s.last;
    const ElementValues values = valuesAt(s, ratios);
    s.last = evaluateBand(*s.objective, values);
    std::copy(ratios, ratios + s.variedCount, s.lastRatios.begin());
    s.haveLast = true;
    if (betterFigures(s.last.figures, s.best.figures)) {
        s.best.values = values;
        s.best.figures = s.last.figures;
    }
    countEvaluation(s);
    return s.last;
}

// The objective: t, the last variable. The point is evaluated here, where
// NLopt first meets it, so that the check and the count see every point.
double epigraphObjective(unsigned n, const double* x, double*, void* data) {
    evaluateAt(*static_cast<BandSearch*>(data), x);
    return x[n - 1];
}

// |Γ(f)| (or √(1 - G_T(f))) <= t at every frequency.
void epigraphConstraints(unsigned m, double* result, unsigned n, const double* x, double*,
                         void* data) {
    const BandEvaluation& e = evaluateAt(*static_cast<BandSearch*>(data), x);
    const double t = x[n - 1];
    for (size_t i = 0; i < m; ++i) result[i] = guardedMagnitude(e.magnitude[i]) - t;
}

double worstMagnitude(const BandEvaluation& e, int count) {
    double worst = 0;
    for (size_t i = 0; i < static_cast<size_t>(count); ++i)
        worst = std::max(worst, guardedMagnitude(e.magnitude[i]));
    return worst;
}

// One COBYLA run from the ratios `from`, t starting at the worst |Γ| there.
// True while the search may go on.
bool localRun(BandSearch& s, const std::vector<double>& from, double step, double tolerance) {
    const auto n = static_cast<unsigned>(s.variedCount + 1);
    const int frequencies = s.objective->frequencyCount;
    nlopt::opt opt(nlopt::LN_COBYLA, n);
    std::vector<double> lower(n, -ratioBound);
    std::vector<double> upper(n, ratioBound);
    lower[n - 1] = 0;
    upper[n - 1] = largestBound;
    opt.set_lower_bounds(lower);
    opt.set_upper_bounds(upper);
    opt.set_min_objective(epigraphObjective, &s);
    opt.add_inequality_mconstraint(epigraphConstraints, &s,
                                   std::vector<double>(static_cast<size_t>(frequencies), 0.0));
    std::vector<double> steps(n, step);
    std::vector<double> x = from;
    try {
        const BandEvaluation& e = evaluateAt(s, x.data());
        x[n - 1] = worstMagnitude(e, frequencies);
        steps[n - 1] = std::max(step * x[n - 1], 1e-6);
        opt.set_initial_step(steps);
        opt.set_xtol_rel(tolerance);
        limitRun(opt, s.guard, runEvaluations);
        double f = 0;
        opt.optimize(x, f);
    } catch (const nlopt::forced_stop&) {
        return false;
    } catch (const std::exception&) {
        // A run NLopt gives up on (round-off) leaves its best point counted.
    }
    return true;
}

// The next run, unless the guard's checks end the search first.
bool nextRun(BandSearch& s, const std::vector<double>& from, double step, double tolerance) {
    return !searchMustStop(s.guard) && localRun(s, from, step, tolerance);
}

// The logarithmic ratios of the best point found.
std::vector<double> bestRatios(const BandSearch& s) {
    std::vector<double> x(static_cast<size_t>(s.variedCount + 1), 0.0);
    for (int j = 0; j < s.variedCount; ++j) {
        const auto k = static_cast<size_t>(s.varied[static_cast<size_t>(j)]);
        x[static_cast<size_t>(j)] = std::log(s.best.values[k] / s.objective->values[k]);
    }
    return x;
}

// A point of the box, uniform in every logarithmic ratio.
std::vector<double> randomRatios(const BandSearch& s, std::mt19937_64& generator) {
    std::vector<double> x(static_cast<size_t>(s.variedCount + 1), 0.0);
    for (int j = 0; j < s.variedCount; ++j) {
        const double u = static_cast<double>(generator() >> 11) * 0x1p-53;
        x[static_cast<size_t>(j)] = (2 * u - 1) * ratioBound;
    }
    return x;
}

} // namespace

bool variesInBand(const BandObjective& o, int k) {
    const ElementKindRow* kind = o.elements[static_cast<size_t>(k)].row;
    const bool varied = kind != nullptr && kind->optimiser == OptimiserVariation::value;
    const double v = o.values[static_cast<size_t>(k)];
    return varied && v > 0 && std::isfinite(v);
}

BandOptimum findBandOptimum(const BandObjective& o, BandSearchCheck check, void* context) {
    BandSearch s;
    s.objective = &o;
    s.check = check;
    s.context = context;
    s.guard = startSearch(bandSearchLimits, checkSearch, &s);
    for (int k = 0; k < o.elementCount; ++k)
        if (variesInBand(o, k)) s.varied[static_cast<size_t>(s.variedCount++)] = k;
    // The start values are the first evaluation, and the first point of the
    // first run.
    s.last = evaluateBand(o, o.values);
    s.haveLast = true;
    s.best.values = o.values;
    s.best.figures = s.last.figures;
    s.best.evaluations = s.guard.evaluations = 1;
    if (s.variedCount == 0 || o.frequencyCount == 0) return s.best;

    std::mt19937_64 generator(startSeed);
    bool goesOn = localRun(s, std::vector<double>(static_cast<size_t>(s.variedCount + 1), 0.0),
                           firstStep, runTolerance);
    for (int i = 0; goesOn && i < randomStarts; ++i)
        goesOn = nextRun(s, randomRatios(s, generator), firstStep, runTolerance);
    if (goesOn) nextRun(s, bestRatios(s), polishStep, polishTolerance);
    s.best.end = s.guard.end;
    return s.best;
}

} // namespace velmora
