#pragma once
// What holds every search of the program to an end, whatever the network:
// a bound on its evaluations and on its time, ESC looked at every few
// evaluations and between its runs, and only finite numbers handed to NLopt.
//
// NLopt's COBYLA can cycle inside its own step computation (the trust-region
// subproblem) without calling the objective, the constraints or its own stop
// tests; NLopt's force_stop and maxtime are both seen only before an
// evaluation, so nothing reaches a run caught there. It is kept away from
// such problems instead. It was caught on a load that reflects more than it
// is given, over a narrow band whose constraints differed only in their last
// digits: a constraint now never gives it a number that is not finite, and a
// reflection of 1 or more, which a network of the search cannot take below
// 1, gives the same large penalty at every frequency; and a search refuses
// up front a load with no resistance to match. The bounds then end every
// run that goes on calling back.

#include <nlopt.hpp>

#include <cstdint>

namespace velmora {

struct SearchLimits {
    int evaluations = 0;      // over all the runs of one search
    double runSeconds = 0;    // one local run, NLopt's own maxtime (real time)
    double searchSeconds = 0; // the whole search, on the platform's clock
};

// Why a search ended before its runs did.
enum class SearchEnd : int16_t { none, escape, evaluations, time };

// Asked every so many evaluations and between two runs; true stops the
// search (ESC).
using SearchCheck = bool (*)(void* context);

struct SearchGuard {
    SearchLimits limits;
    SearchCheck check = nullptr;
    void* context = nullptr;
    double startedAt = 0; // clockSeconds() when the search began
    int evaluations = 0;
    SearchEnd end = SearchEnd::none;
};

// |Γ| where an end point is no number or reflects all it is given or more.
inline constexpr double penaltyMagnitude = 1e3;

// The guard of a search that begins now. check may be null.
SearchGuard startSearch(const SearchLimits& limits, SearchCheck check, void* context);
// One more evaluation; true when it is the last the bound allows.
bool countSearchEvaluation(SearchGuard& guard);
// The overall time bound, then the check: true when the search is to stop,
// with the reason kept in guard.end.
bool searchMustStop(SearchGuard& guard);
// A run's own bounds: at most runEvaluations of the evaluations left, and
// the run's time.
void limitRun(nlopt::opt& run, const SearchGuard& guard, int runEvaluations);
// |Γ| as a constraint hands it to NLopt: a magnitude below 1, or the penalty.
double guardedMagnitude(double magnitude);

} // namespace velmora
