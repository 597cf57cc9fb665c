#pragma once
// The report line of a band optimisation (ctrl-O), appended to the --report
// file beside the runs' lines:
//   {"kind":"optimize","band":{"lowMHz","highMHz"},"frequenciesMHz":[...],
//    "z0Ohm","f0MHz","elements":[{"element","kind","connection","varied",
//    "before","after"},...],"before":{"worstSwr","meanSwr"},
//    "after":{"worstSwr","meanSwr"},"limitSwr","evaluations",
//    "ending":"done"|"escape","e24":{"values":[...],"worstSwr","meanSwr"}|null}
// An SWR that is infinite is null; limitSwr is null when the band has no
// limit; e24 is null unless the values were rounded. Where a finite Q made
// the optimiser minimise the loss, "before", "after" and "e24" also hold
// "worstLossDb" and "meanLossDb" (the transducer loss in dB over the band,
// null where no power reaches the load).

#include "matching/band_objective.h"

#include <array>
#include <optional>
#include <string>

namespace velmora {

struct OptimiseRecord {
    double lowMHz = 0;
    double highMHz = 0;
    const BandObjective* objective = nullptr; // the frequencies, kinds, values before
    ElementValues after{};
    std::array<bool, maxElements> varied{};
    BandFigures before;
    BandFigures afterFigures;
    std::optional<double> limitSwr;
    int evaluations = 0;
    bool escaped = false;
    std::optional<ElementValues> e24; // the values after rounding, when asked
    BandFigures e24Figures;
};

// The JSON line, without its line end.
std::string optimiseReportLine(const OptimiseRecord& r);
// Appended to the report, when one is asked for.
void reportOptimisation(const OptimiseRecord& r);

} // namespace velmora
