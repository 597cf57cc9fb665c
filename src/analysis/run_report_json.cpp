// The JSON line of the last run (the fields are listed in run_report.h).
//
//   numberOrNull ...... JSON has no NaN and no infinity: null
//   swr2Band .......... the band around f0 in which the sweep's SWR <= 2
//   sweepHead ......... a sweep's inputs, ending, counts, band and loss
//   monteCarloHead .... a run's tolerances, N, ending, counts and yield
//   appendStep ........ one step of a sweep, as text (its numbers for the
//                       Touchstone file too)
//   writeRunReportLine  the head, and a sweep's steps after it

#include "analysis/run_report.h"

#include "analysis/run_steps.h"
#include "analysis/swr_band.h"
#include "platform/shortest_number.h"
#include "program/program.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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

} // namespace

// The swept frequencies come in increasing order, each once with its last
// value: the order in which the band is contiguous whatever way the sweep
// ran.
std::optional<SwrBand> swr2Band(double f0MHz) {
    SwrBandSearch search = startBandSearch(f0MHz, false);
    forEachKeptFrequency([&search](const KeptFrequency& f) {
        addToBandSearch(search, f.fMHz, endPointSwr(f.last));
    });
    return bandFound(search);
}

namespace {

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
    j["marksRecorded"] = countJson(g.chart.markCount);
    j["z0Ohm"] = numberOrNull(g.network.z0Ohm);
    j["f0MHz"] = numberOrNull(f0MHz);
}

// The worst and the mean loss, of a network that shows it.
void addLossFields(Json& j, const RunTally& t) {
    const bool any = t.stepsRun > 0;
    j["worstLossDb"] = any ? numberOrNull(t.worstLossDb) : Json(nullptr);
    j["meanLossDb"] = any ? numberOrNull(t.lossSumDb / t.stepsRun) : Json(nullptr);
}

Json sweepHead() {
    const AnalysisState& a = g.analysis;
    Json j;
    j["kind"] = "sweep";
    j["inputs"] = Json{{"startMHz", numberOrNull(a.sweepStartMHz)},
                       {"stopMHz", numberOrNull(a.sweepStopMHz)},
                       {"stepMHz", numberOrNull(a.sweepStepMHz)}};
    addCommonFields(j, a.runTally);
    j["stepsRecorded"] = a.stepsKept;
    addReference(j, a.savedF0MHz);
    j["swr2Band"] = bandJson(swr2Band(a.savedF0MHz));
    if (a.runTally.lossShown) addLossFields(j, a.runTally);
    return j;
}

// The share of the trials run whose end point meets the limit.
Json share(double within, double trials) {
    return trials > 0 ? Json(within / trials) : Json(nullptr);
}

// The band yield of a run with the band view on (runs without it have no
// such field).
Json bandYieldJson(const BandYieldState& y) {
    return Json{{"lowMHz", numberOrNull(y.lowMHz)},
                {"highMHz", numberOrNull(y.highMHz)},
                {"frequencies", bandYieldFrequencies},
                {"yield", Json{{"swr1_5", share(y.withinSwr15, y.trials)},
                               {"swr2", share(y.withinSwr2, y.trials)},
                               {"swr3", share(y.withinSwr3, y.trials)}}},
                {"worstSwr", y.trials > 0 ? numberOrNull(y.worstSwr) : Json(nullptr)}};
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
                       {"trialCount", countJson(a.trialCount)}};
    addCommonFields(j, t);
    addReference(j, g.network.f0MHz);
    j["yield"] = Json{{"swr1_5", share(t.withinSwr15, t.stepsRun)},
                      {"swr2", share(t.withinSwr2, t.stepsRun)},
                      {"swr3", share(t.withinSwr3, t.stepsRun)}};
    j["worstSwr"] = t.stepsRun > 0 ? numberOrNull(t.worstSwr) : Json(nullptr);
    j["bestSwr"] = t.stepsRun > 0 ? numberOrNull(t.bestSwr) : Json(nullptr);
    if (a.bandYield.active == 1) j["band"] = bandYieldJson(a.bandYield);
    return j;
}

// The shortest text that reads back as the same double, or null: what the
// JSON library writes, without building a JSON value per number.
void appendNumber(std::string& line, double v) {
    if (!std::isfinite(v)) {
        line += "null";
        return;
    }
    appendShortestNumber(line, v);
}

// The field's name, then its number; the number's text also after a blank
// in `numbers`, when given.
void appendField(std::string& line, std::string_view name, double v, std::string* numbers) {
    line += name;
    const size_t start = line.size();
    appendNumber(line, v);
    if (numbers == nullptr) return;
    if (!numbers->empty()) *numbers += ' ';
    numbers->append(line, start);
}

void appendStep(std::string& line, const RunStep& s, std::string* numbers) {
    if (numbers != nullptr) numbers->clear();
    appendField(line, "{\"fMHz\":", s.fMHz, numbers);
    appendField(line, ",\"gammaRe\":", s.gamma.re, numbers);
    appendField(line, ",\"gammaIm\":", s.gamma.im, numbers);
    appendField(line, ",\"swr\":", endPointSwr(s.gamma), nullptr);
    line += '}';
}

// The steps' text goes on in pieces of about this size.
constexpr size_t stepTextPiece = 1 << 16;

// The steps are written as text behind the head: a million of them as one
// JSON tree would take hundreds of megabytes.
bool writeSweepLine(const std::function<bool(std::string_view)>& write,
                    const std::function<void(const RunStep&, std::string_view)>* alsoVisit) {
    const std::string head = sweepHead().dump();
    // The head without its closing brace.
    if (!write(std::string_view(head).substr(0, head.size() - 1)) || !write(",\"steps\":["))
        return false;
    std::string text;
    text.reserve(stepTextPiece + 256);
    std::string numbers;
    bool first = true;
    const bool written = forEachKeptStep([&](std::span<const RunStep> batch) {
        for (const RunStep& s : batch) {
            if (!first) text += ',';
            first = false;
            appendStep(text, s, alsoVisit != nullptr ? &numbers : nullptr);
            if (alsoVisit != nullptr) (*alsoVisit)(s, numbers);
            if (text.size() < stepTextPiece) continue;
            if (!write(text)) return false;
            text.clear();
        }
        return true;
    });
    return written && write(text) && write("]}");
}

} // namespace

bool writeRunReportLine(const std::function<bool(std::string_view)>& write) {
    if (g.analysis.runTally.kind == RunKind::monteCarlo) return write(monteCarloHead().dump());
    return writeSweepLine(write, nullptr);
}

bool writeSweepReportLine(const std::function<bool(std::string_view)>& write,
                          const std::function<void(const RunStep&, std::string_view)>& alsoVisit) {
    return writeSweepLine(write, &alsoVisit);
}

std::string runReportLine() {
    std::string line;
    const bool whole = writeRunReportLine([&line](std::string_view piece) {
        line += piece;
        return true;
    });
    return whole ? line : std::string();
}

} // namespace velmora
