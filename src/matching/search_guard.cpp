// The guards of a search.
//
//   startSearch ............ the limits, the check and the time it began
//   countSearchEvaluation .. the evaluation bound
//   searchMustStop ......... the overall time bound, then ESC
//   limitRun ............... NLopt's bounds of one run
//   guardedMagnitude ....... finite numbers for NLopt

#include "matching/search_guard.h"

#include "platform/timing.h"

#include <algorithm>

namespace velmora {

SearchGuard startSearch(const SearchLimits& limits, SearchCheck check, void* context) {
    SearchGuard guard;
    guard.limits = limits;
    guard.check = check;
    guard.context = context;
    guard.startedAt = clockSeconds();
    return guard;
}

bool countSearchEvaluation(SearchGuard& guard) {
    ++guard.evaluations;
    if (guard.evaluations < guard.limits.evaluations) return false;
    guard.end = SearchEnd::evaluations;
    return true;
}

bool searchMustStop(SearchGuard& guard) {
    if (clockSeconds() - guard.startedAt >= guard.limits.searchSeconds) {
        guard.end = SearchEnd::time;
        return true;
    }
    if (guard.check && guard.check(guard.context)) {
        guard.end = SearchEnd::escape;
        return true;
    }
    return false;
}

void limitRun(nlopt::opt& run, const SearchGuard& guard, int runEvaluations) {
    run.set_maxeval(std::min(runEvaluations, guard.limits.evaluations - guard.evaluations));
    run.set_maxtime(guard.limits.runSeconds);
}

double guardedMagnitude(double magnitude) {
    return magnitude < 1 ? magnitude : penaltyMagnitude; // NaN is not below 1 either
}

} // namespace velmora
