// Writing the kept steps of a sweep through the Touchstone writer.
//
//   exportedPoints ........ the steps with a finite end point
//   exportSweep ........... the file written, or the reason on stderr
//   sweepExportPathProblem  the start-up check of the path

#include "analysis/sweep_export.h"

#include "analysis/run_report.h"
#include "output/touchstone_writer.h"
#include "platform/output_path.h"
#include "program/program.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace velmora {

namespace {

std::vector<SweepPoint> exportedPoints() {
    std::vector<SweepPoint> points;
    points.reserve(g.analysis.runSteps.size());
    for (const RunStep& s : g.analysis.runSteps)
        if (std::isfinite(s.fMHz) && std::isfinite(s.gamma.re) && std::isfinite(s.gamma.im))
            points.push_back({s.fMHz, s.gamma});
    return points;
}

} // namespace

void exportSweep() {
    const std::string& path = g.analysis.sweepTouchstonePath;
    const std::vector<SweepPoint> points = exportedPoints();
    const TouchstoneWriting written = writeTouchstoneFile(path, points, g.network.z0Ohm);
    if (!written.ok)
        std::fprintf(stderr, "velmora: sweep not written to '%s': %s\n", path.c_str(),
                     written.errorText.c_str());
}

// The writer makes a temporary file beside the target and renames it over
// the target, so the folder is what must take new files. A target that is
// there already must be a plain file: the rename would put the sweep in the
// place of a device or of a link rather than write through it.
std::string sweepExportPathProblem(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status target = fs::symlink_status(path, ec);
    if (fs::exists(target) && !fs::is_regular_file(target) && !fs::is_directory(target))
        return "it is not a plain file";
    return folderPathProblem(path);
}

} // namespace velmora
