// The report of a run: the tally kept at every step, the JSON line appended
// to the report file and the checks of an output path (the summary line is
// in run_summary.cpp).
//
//   beginRunReport ...... tally cleared, steps kept when needed
//   recordRunStep ....... one step into the tally (its loss where the sweep
//                         shows it; and the kept steps)
//   writeBothFiles ...... a sweep's report line and Touchstone file together
//   finishRunReport ..... summary, report line, Touchstone file
//   appendReportLine .... one line appended whole, or the file left as it was
//                         (a run's, or another command's JSON line)
//   reportPathProblem ... the start-up checks of the two paths

#include "analysis/run_report.h"

#include "analysis/band_yield.h"
#include "analysis/ending_signals.h"
#include "analysis/plot_data.h"
#include "analysis/run_steps.h"
#include "analysis/run_summary.h"
#include "analysis/sweep_export.h"
#include "network/network_loss.h"
#include "platform/output_path.h"
#include "program/program.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace velmora {

namespace {

// A step whose SWR is no number (NaN) fails every limit by the comparisons.
void tallyStep(RunTally& t, double fMHz, double swr) {
    t.stepsRun += 1;
    if (swr <= 1.5) t.withinSwr15 += 1;
    if (swr <= 2) t.withinSwr2 += 1;
    if (swr <= 3) t.withinSwr3 += 1;
    const double worst = std::isnan(swr) ? std::numeric_limits<double>::infinity() : swr;
    t.worstSwr = std::max(t.worstSwr, worst);
    if (swr < t.bestSwr) {
        t.bestSwr = swr;
        t.bestSwrMHz = fMHz;
    }
}

// A loss that is no number counts as the worst there is.
void tallyLoss(RunTally& t, double lossDb) {
    const double worst = std::isnan(lossDb) ? std::numeric_limits<double>::infinity() : lossDb;
    t.worstLossDb = std::max(t.worstLossDb, worst);
    t.lossSumDb += lossDb;
}

bool writeWhole(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO; // no progress and no reason given
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The line goes out in pieces of about this size.
constexpr size_t linePiece = 1 << 16;

using StepVisit = std::function<void(const RunStep&, std::string_view)>;

// The line appended to the open report, a piece at a time; with the steps
// handed to `alsoVisit` as well, which gets every one of them even after a
// failed write. 0, or the error number of the failure.
int writeLinePieces(int fd, const StepVisit* alsoVisit) {
    std::string piece;
    piece.reserve(2 * linePiece);
    int writeError = 0;
    const auto write = [&](std::string_view text) {
        if (writeError != 0) return alsoVisit != nullptr;
        piece += text;
        if (piece.size() < linePiece) return true;
        if (!writeWhole(fd, piece)) {
            writeError = errno;
            return alsoVisit != nullptr;
        }
        piece.clear();
        return true;
    };
    const bool whole =
        alsoVisit != nullptr ? writeSweepReportLine(write, *alsoVisit) : writeRunReportLine(write);
    if (writeError != 0) return writeError;
    if (!whole) return keptStepsError();
    piece += '\n';
    return writeWhole(fd, piece) ? 0 : errno;
}

// A report that cannot take the whole line (a full disk, steps that could
// not be kept) is cut back to what it held, or removed when this line was to
// create it: never half a line for a reader to choke on. 0, or the error
// number of the failure.
int appendReportLine(const std::string& path, const std::function<int(int)>& writeLine) {
    struct stat before {};
    const bool existed = stat(path.c_str(), &before) == 0;
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    struct stat opened {};
    const bool plainFile = fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    const off_t size = plainFile ? opened.st_size : 0;
    // Only a plain file can be cut back; a pipe takes what it gets.
    std::optional<EndingSignalsHeld> held;
    if (plainFile) held.emplace();
    int error = writeLine(fd);
    if (error != 0) {
        if (existed)
            (void)ftruncate(fd, size);
        else
            unlink(path.c_str());
    }
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

void reportAppendFailure(const std::string& path, int error) {
    if (error != 0)
        std::fprintf(stderr, "velmora: cannot append to report '%s': %s\n", path.c_str(),
                     std::strerror(error));
}

void writeReport() {
    const std::string& path = g.analysis.reportPath;
    if (path.empty()) return;
    if (g.analysis.runTally.kind == RunKind::sweep && keptStepsError() != 0) {
        reportAppendFailure(path, keptStepsError());
        return;
    }
    reportAppendFailure(
        path, appendReportLine(path, [](int fd) { return writeLinePieces(fd, nullptr); }));
}

// A sweep with both files whose frequencies never fell: the report line and
// the Touchstone file from one pass over the steps, each number converted
// once for both.
bool bothFilesInOnePass() {
    const AnalysisState& a = g.analysis;
    return a.runTally.kind == RunKind::sweep && !a.reportPath.empty() &&
           !a.sweepTouchstonePath.empty() && keptStepsError() == 0 && sweepExportFollowsRunOrder();
}

// A report that could not even be opened took no steps: the Touchstone file
// is then written on its own.
void writeBothFiles() {
    const EndingSignalsHeld held; // no new file left half written
    SweepExportInRunOrder touchstone;
    const StepVisit visit = [&touchstone](const RunStep& s, std::string_view numbers) {
        touchstone.addStep(s, numbers);
    };
    bool stepsVisited = false;
    const std::string& path = g.analysis.reportPath;
    reportAppendFailure(path, appendReportLine(path, [&](int fd) {
                            stepsVisited = true;
                            return writeLinePieces(fd, &visit);
                        }));
    if (stepsVisited)
        touchstone.finish();
    else
        exportSweep();
}

bool keepsSteps(RunKind kind) {
    const AnalysisState& a = g.analysis;
    return kind == RunKind::sweep && (!a.reportPath.empty() || !a.sweepTouchstonePath.empty());
}

} // namespace

void beginRunReport(RunKind kind) {
    AnalysisState& a = g.analysis;
    a.runTally = RunTally{};
    a.runTally.kind = kind;
    a.runTally.lossShown = kind == RunKind::sweep && networkHasFiniteQuality();
    startKeepingSteps(keepsSteps(kind));
    beginPlotData(kind);
    beginBandYield(kind);
}

void recordRunStep() {
    AnalysisState& a = g.analysis;
    const double fMHz = g.network.f0MHz;
    const Complex gamma = endPointGamma();
    const double swr = endPointSwr(gamma);
    tallyStep(a.runTally, fMHz, swr);
    const double lossDb = a.runTally.lossShown ? networkLossDb() : 0;
    if (a.runTally.lossShown) tallyLoss(a.runTally, lossDb);
    plotRunStep(fMHz, swr, lossDb);
    keepRunStep({fMHz, gamma});
    recordBandYieldTrial();
}

void noteRunEnding(RunEnding ending) {
    g.analysis.runTally.ending = ending;
}

void finishRunReport() {
    AnalysisState& a = g.analysis;
    finishPlotData();
    showRunSummary();
    if (bothFilesInOnePass()) {
        writeBothFiles();
        return;
    }
    writeReport();
    if (a.runTally.kind == RunKind::sweep && !a.sweepTouchstonePath.empty()) exportSweep();
}

void appendReportJsonLine(std::string_view line) {
    const std::string& path = g.analysis.reportPath;
    if (path.empty()) return;
    reportAppendFailure(path, appendReportLine(path, [line](int fd) {
                            std::string whole(line);
                            whole += '\n';
                            return writeWhole(fd, whole) ? 0 : errno;
                        }));
}

std::string reportPathProblem(const std::string& path) {
    return outputPathProblem(path);
}

} // namespace velmora
