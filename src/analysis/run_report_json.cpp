// The JSON line of the last run (the fields are listed in run_report.h).
//
//   numberOrNull ...... JSON has no NaN and no infinity: null
//   swr2Band .......... the band around f0 in which the sweep's SWR <= 2
//   sweepHead ......... a sweep's inputs, ending, counts and band
//   monteCarloHead .... a run's tolerances, N, ending, counts and yield
//   appendStep ........ one step of a sweep, as text
//   runReportLine ..... the head, and a sweep's steps after it

#include "analysis/run_report.h"

#include "program/program.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace velmora {

namespace {

using Json = nlohmann::ordered_json;

Json numberOrNull(double v) {
    return std::isfinite(v) ? Json(v) : Json(nullptr);
}

// Counts are whole numbers and are written as such.
Json countJson(double count) {
    return std::isfinite(count) && count >= 0 ? Json(static_cast<uint64_t>(count)) : Json(nullptr);
}

const char* endingName(RunEnding ending) {
    switch (ending) {
    case RunEnding::escape:
        return "escape";
    case RunEnding::bufferFull:
        return "bufferFull";
    case RunEnding::done:
        break;
    }
    return "done";
}

struct SwrBand {
    double lowMHz = 0;
    double highMHz = 0;
    size_t steps = 0;
};

bool withinSwr2(const RunStep& step) {
    return endPointSwr(step.gamma) <= 2;
}

// Increasing frequency, each frequency once with its last value: the order
// in which the band is contiguous whatever way the sweep ran.
std::vector<RunStep> distinctFrequencies(const std::vector<RunStep>& steps) {
    std::vector<RunStep> ordered;
    ordered.reserve(steps.size());
    for (const RunStep& s : steps)
        if (std::isfinite(s.fMHz)) ordered.push_back(s);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const RunStep& a, const RunStep& b) { return a.fMHz < b.fMHz; });
    std::vector<RunStep> once;
    once.reserve(ordered.size());
    for (const RunStep& s : ordered) {
        if (!once.empty() && once.back().fMHz == s.fMHz)
            once.back() = s;
        else
            once.push_back(s);
    }
    return once;
}

// The first of the nearest: the lower frequency of two equally near.
size_t nearestTo(const std::vector<RunStep>& ordered, double f0MHz) {
    size_t nearest = 0;
    for (size_t i = 1; i < ordered.size(); ++i)
        if (std::abs(ordered[i].fMHz - f0MHz) < std::abs(ordered[nearest].fMHz - f0MHz))
            nearest = i;
    return nearest;
}

std::optional<SwrBand> swr2Band(const std::vector<RunStep>& steps, double f0MHz) {
    const std::vector<RunStep> ordered = distinctFrequencies(steps);
    if (ordered.empty()) return std::nullopt;
    const size_t centre = nearestTo(ordered, f0MHz);
    if (!withinSwr2(ordered[centre])) return std::nullopt;
    size_t low = centre;
    size_t high = centre;
    while (low > 0 && withinSwr2(ordered[low - 1])) --low;
    while (high + 1 < ordered.size() && withinSwr2(ordered[high + 1])) ++high;
    return SwrBand{ordered[low].fMHz, ordered[high].fMHz, high - low + 1};
}

Json bandJson(const std::optional<SwrBand>& band) {
    if (!band) return nullptr;
    return Json{{"lowMHz", band->lowMHz}, {"highMHz", band->highMHz}, {"steps", band->steps}};
}

// The fields both kinds of run share, after the kind and the inputs.
void addCommonFields(Json& j, const RunTally& t) {
    j["ending"] = endingName(t.ending);
    j["stepsRun"] = countJson(t.stepsRun);
}

void addReference(Json& j, double f0MHz) {
    j["marksRecorded"] = countJson(g.analysis.markCount);
    j["z0Ohm"] = numberOrNull(g.network.z0Ohm);
    j["f0MHz"] = numberOrNull(f0MHz);
}

Json sweepHead() {
    const AnalysisState& a = g.analysis;
    Json j;
    j["kind"] = "sweep";
    j["inputs"] = Json{{"startMHz", numberOrNull(a.sweepStartMHz)},
                       {"stopMHz", numberOrNull(a.sweepStopMHz)},
                       {"stepMHz", numberOrNull(a.sweepStepMHz)}};
    addCommonFields(j, a.runTally);
    j["stepsRecorded"] = a.runSteps.size();
    addReference(j, a.savedF0MHz);
    j["swr2Band"] = bandJson(swr2Band(a.runSteps, a.savedF0MHz));
    return j;
}

// The share of the trials run whose end point meets the limit.
Json share(double within, double trials) {
    return trials > 0 ? Json(within / trials) : Json(nullptr);
}

Json monteCarloHead() {
    const AnalysisState& a = g.analysis;
    const RunTally& t = a.runTally;
    Json j;
    j["kind"] = "monteCarlo";
    j["inputs"] = Json{{"tolZ", numberOrNull(a.tolZ)},
                       {"tolC", numberOrNull(a.tolC)},
                       {"tolL", numberOrNull(a.tolL)},
                       {"tolLineLength", numberOrNull(a.tolLineLength)},
                       {"tolLineImpedance", numberOrNull(a.tolLineImpedance)},
                       {"trialCount", numberOrNull(a.trialCount)}};
    addCommonFields(j, t);
    addReference(j, g.network.f0MHz);
    j["yield"] = Json{{"swr1_5", share(t.withinSwr15, t.stepsRun)},
                      {"swr2", share(t.withinSwr2, t.stepsRun)},
                      {"swr3", share(t.withinSwr3, t.stepsRun)}};
    j["worstSwr"] = t.stepsRun > 0 ? numberOrNull(t.worstSwr) : Json(nullptr);
    j["bestSwr"] = t.stepsRun > 0 ? numberOrNull(t.bestSwr) : Json(nullptr);
    return j;
}

// The shortest text that reads back as the same double, or null: what the
// JSON library writes, without building a JSON value per number.
void appendNumber(std::string& line, double v) {
    if (!std::isfinite(v)) {
        line += "null";
        return;
    }
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), v);
    line.append(text.data(), result.ptr);
}

void appendStep(std::string& line, const RunStep& s) {
    line += "{\"fMHz\":";
    appendNumber(line, s.fMHz);
    line += ",\"gammaRe\":";
    appendNumber(line, s.gamma.re);
    line += ",\"gammaIm\":";
    appendNumber(line, s.gamma.im);
    line += ",\"swr\":";
    appendNumber(line, endPointSwr(s.gamma));
    line += '}';
}

// The steps are appended as text behind the head: a million of them as one
// JSON tree would take hundreds of megabytes.
std::string withSteps(const std::string& head, const std::vector<RunStep>& steps) {
    std::string line = head.substr(0, head.size() - 1); // the head without its closing brace
    line.reserve(line.size() + steps.size() * 96 + 16);
    line += ",\"steps\":[";
    for (size_t i = 0; i < steps.size(); ++i) {
        if (i > 0) line += ',';
        appendStep(line, steps[i]);
    }
    line += "]}";
    return line;
}

} // namespace

std::string runReportLine() {
    if (g.analysis.runTally.kind == RunKind::monteCarlo) return monteCarloHead().dump();
    return withSteps(sweepHead().dump(), g.analysis.runSteps);
}

} // namespace velmora
