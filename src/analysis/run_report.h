#pragma once
// What a finished sweep or Monte Carlo run gave: the end point of every step
// tallied (and, for a sweep with a report or a Touchstone file asked for,
// kept), then a summary line for the window title (run_summary.h), one JSON
// line appended to the report file and the sweep written as a Touchstone
// file.
//
// The JSON line of a sweep:
//   {"kind":"sweep","inputs":{"startMHz","stopMHz","stepMHz"},
//    "ending":"done"|"escape"|"bufferFull","stepsRun","stepsRecorded",
//    "marksRecorded","z0Ohm","f0MHz","swr2Band":{"lowMHz","highMHz","steps"}|null,
//    ["worstLossDb","meanLossDb",] "steps":[{"fMHz","gammaRe","gammaIm","swr"},...]}
// where worstLossDb and meanLossDb, the network's whole loss in dB over the
// steps run (network_loss.h), come only for a network whose L or C has a
// finite Q, null where a step had no finite loss or none ran;
// and of a Monte Carlo run:
//   {"kind":"monteCarlo","inputs":{"tolZ","tolC","tolL","tolLineLength",
//    "tolLineImpedance","trialCount"},"ending","stepsRun","marksRecorded",
//    "z0Ohm","f0MHz","yield":{"swr1_5","swr2","swr3"},"worstSwr","bestSwr"}
// Tolerances are fractions (5 % is 0.05); f0MHz is the design frequency the
// run started from. An SWR that is infinite (|Γ| >= 1) or undefined (an end
// point that is no number) is null, as is Γ that is no number; such a step
// fails every SWR limit. A yield is the share of the trials run, null when
// none ran; worstSwr is null when a trial had no finite SWR.
//
// swr2Band: the swept frequencies in increasing order (a frequency met more
// than once counts once, with its last value) — the band is the longest
// unbroken run of them with SWR <= 2 that contains the one nearest f0 (of
// two equally near, the lower); null when that one fails or nothing was
// swept.

#include "analysis/analysis_state.h"
#include "network/complex.h"
#include "network/end_point.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Hooks of both runs, in the order they are called.
// After the dialog, before the first step: the tally cleared, and for a
// sweep whose steps a report or a Touchstone file needs, the storage ready.
void beginRunReport(RunKind kind);
// After each evaluation: the end point at the current f0.
void recordRunStep();
// How a run ended early; a run that is not told ended by itself.
void noteRunEnding(RunEnding ending);
// After the run has put everything back: the summary, the report line and,
// for a sweep, the Touchstone file. A file that cannot be written is named
// on the standard error stream and left as it was; the program goes on.
void finishRunReport();

// The JSON line of the last run, without its line end, handed to `write` in
// pieces, in order. False when `write` returns false or when a sweep's kept
// steps cannot be read back (run_steps.h); what was written is then no line.
bool writeRunReportLine(const std::function<bool(std::string_view)>& write);
// A sweep's line so, each kept step handed to `alsoVisit` too, in the order
// run, with the text its frequency and Γ got in the line ("f re im", each
// number as the Touchstone file writes it): the numbers are converted once
// for both files. The steps go on to the last one while `write` returns true.
bool writeSweepReportLine(const std::function<bool(std::string_view)>& write,
                          const std::function<void(const RunStep&, std::string_view)>& alsoVisit);
// The same line as one text; empty when the steps cannot be read back.
std::string runReportLine();

// The report's swr2Band: the band around f0MHz of the kept steps of the last
// sweep; none when it fails or the steps cannot be read back.
std::optional<SwrBand> swr2Band(double f0MHz);

// Another command's JSON line (without its line end) appended whole to the
// report, when one is asked for, as a run's line is: a file that cannot take
// it is named on the standard error stream and left as it was.
void appendReportJsonLine(std::string_view line);

// Empty when a report can be appended to `path`; otherwise why not. Nothing
// on the disk changes.
std::string reportPathProblem(const std::string& path);

} // namespace velmora
