// The report of a run: the tally kept at every step, the summary line, the
// JSON line appended to the report file and the checks of an output path.
//
//   endPointSwr ......... SWR of Γ, infinite on and beyond the unit circle
//   beginRunReport ...... tally cleared, step storage reserved when needed
//   recordRunStep ....... one step into the tally (and the storage)
//   finishRunReport ..... summary, report line, Touchstone file
//   appendReportLine .... one line appended whole, or the file left as it was
//   reportPathProblem ... the start-up checks of the two paths

#include "analysis/run_report.h"

#include "analysis/sweep_export.h"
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

namespace velmora {

namespace {

// Rows 1..elementCount, whatever a damaged file left in the count; the end
// point is the node after the last element, the start point without one.
size_t endNodeRow() {
    return static_cast<size_t>(elementRowsInUse(g.network.elementCount));
}

Complex endPoint() {
    const auto& row = g.network.nodeTable[endNodeRow()];
    return {row[node::gammaRe], row[node::gammaIm]};
}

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

const char* endingWords(RunEnding ending) {
    switch (ending) {
    case RunEnding::escape:
        return " (ESC)";
    case RunEnding::bufferFull:
        return " (buffer full)";
    case RunEnding::done:
        break;
    }
    return "";
}

// Few digits: the line is read at a glance in the window title.
std::string shortNumber(double v, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    return text;
}

std::string countText(double count) {
    return shortNumber(count, 15);
}

std::string sweepSummary(const RunTally& t) {
    const AnalysisState& a = g.analysis;
    std::string s = "Sweep " + shortNumber(a.sweepStartMHz, 10) + ".." +
                    shortNumber(a.sweepStopMHz, 10) + " MHz: " + countText(t.stepsRun) + " steps";
    if (std::isfinite(t.bestSwr))
        s += ", best SWR " + shortNumber(t.bestSwr, 3) + " at " + shortNumber(t.bestSwrMHz, 10) +
             " MHz";
    return s;
}

std::string monteCarloSummary(const RunTally& t) {
    std::string s = "Monte Carlo: " + countText(t.stepsRun) + " trials";
    if (t.stepsRun == 0) return s;
    char yield[32];
    std::snprintf(yield, sizeof yield, "%.1f%%", 100 * t.withinSwr2 / t.stepsRun);
    s += std::string(", yield ") + yield + " at SWR<=2";
    if (std::isfinite(t.worstSwr)) s += ", worst SWR " + shortNumber(t.worstSwr, 3);
    return s;
}

std::string runSummary() {
    const RunTally& t = g.analysis.runTally;
    const std::string s = t.kind == RunKind::sweep ? sweepSummary(t) : monteCarloSummary(t);
    return s + endingWords(t.ending);
}

bool writeWhole(int fd, const std::string& bytes) {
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

// A report that cannot take the whole line (a full disk) is cut back to
// what it held, or removed when this line was to create it: never half a
// line for a reader to choke on. 0, or the error number of the failure.
int appendReportLine(const std::string& path, const std::string& line) {
    struct stat before {};
    const bool existed = stat(path.c_str(), &before) == 0;
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    struct stat opened {};
    const off_t size = fstat(fd, &opened) == 0 ? opened.st_size : 0;
    int error = writeWhole(fd, line + "\n") ? 0 : errno;
    if (error != 0) {
        if (existed)
            (void)ftruncate(fd, size);
        else
            unlink(path.c_str());
    }
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

void writeReport() {
    const std::string& path = g.analysis.reportPath;
    if (path.empty()) return;
    const int error = appendReportLine(path, runReportLine());
    if (error != 0)
        std::fprintf(stderr, "velmora: cannot append to report '%s': %s\n", path.c_str(),
                     std::strerror(error));
}

bool keepsSteps(RunKind kind) {
    const AnalysisState& a = g.analysis;
    return kind == RunKind::sweep && (!a.reportPath.empty() || !a.sweepTouchstonePath.empty());
}

} // namespace

double endPointSwr(Complex gamma) {
    const double magnitude = std::sqrt(gamma.re * gamma.re + gamma.im * gamma.im);
    if (std::isnan(magnitude)) return magnitude;
    if (magnitude >= 1) return std::numeric_limits<double>::infinity();
    return (1 + magnitude) / (1 - magnitude);
}

void beginRunReport(RunKind kind) {
    AnalysisState& a = g.analysis;
    a.runTally = RunTally{};
    a.runTally.kind = kind;
    a.keepRunSteps = keepsSteps(kind);
    a.runSteps.clear();
    // Once for the program's life: the capacity stays through clear().
    if (a.keepRunSteps) a.runSteps.reserve(runStepCapacity);
}

void recordRunStep() {
    AnalysisState& a = g.analysis;
    const double fMHz = g.network.f0MHz;
    const Complex gamma = endPoint();
    tallyStep(a.runTally, fMHz, endPointSwr(gamma));
    if (a.keepRunSteps && a.runSteps.size() < runStepCapacity) a.runSteps.push_back({fMHz, gamma});
}

void noteRunEnding(RunEnding ending) {
    g.analysis.runTally.ending = ending;
}

void finishRunReport() {
    AnalysisState& a = g.analysis;
    a.lastRunSummary = runSummary();
    writeReport();
    if (a.runTally.kind == RunKind::sweep && !a.sweepTouchstonePath.empty()) exportSweep();
}

std::string reportPathProblem(const std::string& path) {
    return outputPathProblem(path);
}

} // namespace velmora
