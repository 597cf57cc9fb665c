// The JSON line of a band optimisation (the fields are in optimise_report.h).

#include "matching/optimise_report.h"

#include "analysis/run_report.h"
#include "program/program.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace velmora {

namespace {

using Json = nlohmann::ordered_json;

// JSON has no infinity or NaN, so an infinite SWR goes out as null, and a reader must accept null
// in place of a number.
Json numberOrNull(double v) {
    return std::isfinite(v) ? Json(v) : Json(nullptr);
}

// The loss only where it was minimised: the line of a network without a
// finite Q keeps its keys.
Json figuresJson(const BandFigures& f) {
    Json j{{"worstSwr", numberOrNull(f.worstSwr)}, {"meanSwr", numberOrNull(f.meanSwr)}};
    if (f.byLoss) {
        j["worstLossDb"] = numberOrNull(f.worstLossDb);
        j["meanLossDb"] = numberOrNull(f.meanLossDb);
    }
    return j;
}

// A code that is no printable character (only a damaged file holds one)
// is written as an empty text: the line stays valid UTF-8.
std::string codeText(char code) {
    // dump() throws on invalid UTF-8 by default, so a lone byte such as 0xE9 must not get through:
    // as unsigned it is 233 and fails the upper test.
    const auto c = static_cast<unsigned char>(code);
    return c >= 0x20 && c < 0x7f ? std::string(1, code) : std::string();
}

Json elementsJson(const OptimiseRecord& r) {
    const BandObjective& o = *r.objective;
    Json elements = Json::array();
    // Element numbers count from 1, as the table rows do: k = 0 is written as element 1.
    for (size_t k = 0; k < static_cast<size_t>(o.elementCount); ++k)
        elements.push_back(Json{{"element", k + 1},
                                {"kind", codeText(o.elements[k].kind)},
                                {"connection", codeText(o.elements[k].connection)},
                                {"varied", r.varied[k]},
                                {"before", numberOrNull(o.values[k])},
                                {"after", numberOrNull(r.after[k])}});
    return elements;
}

Json e24Json(const OptimiseRecord& r) {
    // Without the rounding the key still appears in the line, with null.
    if (!r.e24) return nullptr;
    Json values = Json::array();
    for (size_t k = 0; k < static_cast<size_t>(r.objective->elementCount); ++k)
        values.push_back(numberOrNull((*r.e24)[k]));
    Json j{{"values", values}};
    // Puts worstSwr and meanSwr beside "values" in the same object, not nested.
    j.update(figuresJson(r.e24Figures));
    return j;
}

} // namespace

// r.objective is a plain pointer, so the objective must outlive this call.
std::string optimiseReportLine(const OptimiseRecord& r) {
    const BandObjective& o = *r.objective;
    // The ordered type keeps insertion order, so these assignments fix the order of the fields.
    Json j;
    j["kind"] = "optimize";
    j["band"] = Json{{"lowMHz", numberOrNull(r.lowMHz)}, {"highMHz", numberOrNull(r.highMHz)}};
    Json frequencies = Json::array();
    for (size_t i = 0; i < static_cast<size_t>(o.frequencyCount); ++i)
        frequencies.push_back(numberOrNull(o.fMHz[i]));
    j["frequenciesMHz"] = frequencies;
    j["z0Ohm"] = numberOrNull(g.network.z0Ohm);
    j["f0MHz"] = numberOrNull(g.network.f0MHz);
    j["elements"] = elementsJson(r);
    j["before"] = figuresJson(r.before);
    j["after"] = figuresJson(r.afterFigures);
    // Null stands both for no limit and for an infinite one, as |Γ| = 1 gives.
    j["limitSwr"] = r.limitSwr ? numberOrNull(*r.limitSwr) : Json(nullptr);
    j["evaluations"] = r.evaluations;
    // A search that used up its 20000 evaluations also reads "done".
    j["ending"] = r.escaped ? "escape" : "done";
    j["e24"] = e24Json(r);
    return j.dump();
}

void reportOptimisation(const OptimiseRecord& r) {
    if (g.analysis.reportPath.empty()) return;
    appendReportJsonLine(optimiseReportLine(r));
}

} // namespace velmora
