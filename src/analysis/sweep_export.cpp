// Writing the kept steps of a sweep through the Touchstone writer.
//
//   exportSweep ........... the file written, or the reason on stderr
//   SweepExportInRunOrder . the same from the steps in the order run
//   sweepExportPathProblem  the start-up check of the path

#include "analysis/sweep_export.h"

#include "analysis/ending_signals.h"
#include "analysis/run_steps.h"
#include "output/touchstone_writer.h"
#include "platform/output_path.h"
#include "program/program.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace velmora {

namespace {

void tellNotWritten(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "velmora: sweep not written to '%s': %s\n", path.c_str(), why.c_str());
}

} // namespace

// In increasing frequency, each frequency with its last finite end point.
void exportSweep() {
    const std::string& path = g.analysis.sweepTouchstonePath;
    if (const int error = keptStepsError(); error != 0) {
        tellNotWritten(path,
                       std::string("its steps could not be kept (") + std::strerror(error) + ")");
        return;
    }
    const EndingSignalsHeld held; // no new file left half written
    TouchstoneFileWriter writer(path, g.network.z0Ohm);
    const bool read = forEachKeptFrequency([&writer](const KeptFrequency& f) {
        if (f.anyFinite) writer.add({f.fMHz, f.lastFinite});
    });
    if (!read) {
        tellNotWritten(path, std::string("its steps could not be read back (") +
                                 std::strerror(keptStepsError()) + ")");
        return;
    }
    const TouchstoneWriting written = writer.finish();
    if (!written.ok) tellNotWritten(path, written.errorText);
}

bool sweepExportFollowsRunOrder() {
    const StepOrder order = g.analysis.stepOrder;
    return order == StepOrder::steady || order == StepOrder::rising;
}

SweepExportInRunOrder::SweepExportInRunOrder()
    : writer_(g.analysis.sweepTouchstonePath, g.network.z0Ohm) {}

// The steps at one frequency come one after the other: the frequency is
// written once the next one begins.
void SweepExportInRunOrder::addStep(const RunStep& step, std::string_view numbers) {
    if (!std::isfinite(step.fMHz)) return;
    if (open_ && step.fMHz != fMHz_) closeFrequency();
    if (!open_) {
        open_ = true;
        fMHz_ = step.fMHz;
        anyFinite_ = false;
    }
    if (!std::isfinite(step.gamma.re) || !std::isfinite(step.gamma.im)) return;
    anyFinite_ = true;
    lastFinite_ = {step.fMHz, step.gamma};
    numbers_.assign(numbers);
}

void SweepExportInRunOrder::closeFrequency() {
    if (open_ && anyFinite_) writer_.add(lastFinite_, numbers_);
    open_ = false;
}

void SweepExportInRunOrder::finish() {
    const std::string& path = g.analysis.sweepTouchstonePath;
    closeFrequency();
    if (keptStepsError() != 0) {
        tellNotWritten(path, std::string("its steps could not be read back (") +
                                 std::strerror(keptStepsError()) + ")");
        return;
    }
    const TouchstoneWriting written = writer_.finish();
    if (!written.ok) tellNotWritten(path, written.errorText);
}

// The writer makes a temporary file beside the target and renames it over
// the target, so the folder is what must take new files. A target that is
// there already must be a plain file, or a link to one (the file it leads to
// is replaced): the rename would put the sweep in the place of a device or a
// named pipe rather than write to it.
std::string sweepExportPathProblem(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status target = fs::status(path, ec);
    if (fs::exists(target) && !fs::is_regular_file(target) && !fs::is_directory(target))
        return "it is not a plain file";
    return folderPathProblem(path);
}

} // namespace velmora
