// The kept steps of a sweep: a buffer in memory and the scratch file behind it.
//
//   stepFolderFor ......... beside the report, else the Touchstone file
//   keepRunStep ........... into the buffer, the full buffer into the file
//   forEachKeptStep ....... read back in the order run
//   FrequencyGroups ....... steps at one frequency taken together
//   forEachKeptFrequency .. read back in increasing frequency

#include "analysis/run_steps.h"

#include "program/program.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace velmora {

namespace {

static_assert(std::is_trivially_copyable_v<RunStep>);
constexpr size_t stepBytes = sizeof(RunStep);
// The steps of the scratch file are read back this many at a time.
constexpr size_t readBatch = 4096;

std::string folderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

// A report that is a device or a pipe has no folder to share with it.
bool plainFileOrNone(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode);
}

// On the disk that takes the report, so a disk too full for the steps is
// one too full for the report line. The start-up checks made sure that the
// folder takes new files.
std::string stepFolderFor() {
    const AnalysisState& a = g.analysis;
    if (!a.reportPath.empty() && plainFileOrNone(a.reportPath)) return folderOf(a.reportPath);
    if (!a.sweepTouchstonePath.empty()) return folderOf(a.sweepTouchstonePath);
    std::error_code ec;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
    return ec ? "/tmp" : temporary.string();
}

// Without a name from the start where the file system allows it, else named
// for a moment and removed at once.
int makeScratchFile(const std::string& folder) {
#ifdef O_TMPFILE
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
#endif
    std::string name = folder + "/.velmora-steps-XXXXXX";
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0) ::unlink(name.c_str());
    return named;
}

bool writeAt(int fd, const char* bytes, size_t count, off_t offset) {
    while (count > 0) {
        const ssize_t n = ::pwrite(fd, bytes, count, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC; // no progress and no reason given
        if (n <= 0) return false;
        bytes += n;
        count -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

bool readAt(int fd, char* bytes, size_t count, off_t offset) {
    while (count > 0) {
        const ssize_t n = ::pread(fd, bytes, count, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO; // the file is shorter than what was written
        if (n <= 0) return false;
        bytes += n;
        count -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

size_t stepsInFile() {
    return g.analysis.stepsKept - g.analysis.runSteps.size();
}

void noteError(int error) {
    int& kept = g.analysis.stepFileError;
    if (kept == 0) kept = error != 0 ? error : EIO;
}

// The full buffer appended to the file, made with the first one.
void spillBuffer() {
    AnalysisState& a = g.analysis;
    const size_t before = stepsInFile();
    if (a.stepFileError == 0 && a.stepFile.fd < 0) {
        a.stepFile.fd = makeScratchFile(a.stepFolder);
        if (a.stepFile.fd < 0) noteError(errno);
    }
    if (a.stepFileError == 0 &&
        !writeAt(a.stepFile.fd, reinterpret_cast<const char*>(a.runSteps.data()),
                 a.runSteps.size() * stepBytes, static_cast<off_t>(before * stepBytes)))
        noteError(errno);
    a.runSteps.clear();
}

void noteOrder(double fMHz) {
    AnalysisState& a = g.analysis;
    if (!std::isfinite(fMHz)) return;
    const double last = a.lastKeptMHz;
    a.lastKeptMHz = fMHz;
    if (std::isnan(last) || fMHz == last) return;
    const StepOrder now = fMHz > last ? StepOrder::rising : StepOrder::falling;
    if (a.stepOrder == StepOrder::steady) a.stepOrder = now;
    if (a.stepOrder != now) a.stepOrder = StepOrder::mixed;
}

// The file's steps from `first`, `count` of them, into `batch`.
bool readSteps(std::vector<RunStep>& batch, size_t first, size_t count) {
    batch.resize(count);
    if (readAt(g.analysis.stepFile.fd, reinterpret_cast<char*>(batch.data()), count * stepBytes,
               static_cast<off_t>(first * stepBytes)))
        return true;
    noteError(errno);
    return false;
}

bool finiteGamma(const RunStep& s) {
    return std::isfinite(s.gamma.re) && std::isfinite(s.gamma.im);
}

// Steps in increasing frequency, those at one frequency together, handed on
// as one KeptFrequency each. Backwards, the steps at a frequency come last
// run first.
class FrequencyGroups {
  public:
    FrequencyGroups(bool backwards, const std::function<void(const KeptFrequency&)>& visit)
        : backwards_(backwards), visit_(visit) {}

    void add(const RunStep& s) {
        if (!std::isfinite(s.fMHz)) return;
        if (!open_ || s.fMHz != group_.fMHz) {
            finish();
            open_ = true;
            group_ = {s.fMHz, s.gamma, finiteGamma(s), s.gamma};
            return;
        }
        if (backwards_) {
            if (!group_.anyFinite && finiteGamma(s)) group_.lastFinite = s.gamma;
            group_.anyFinite = group_.anyFinite || finiteGamma(s);
            return;
        }
        group_.fMHz = s.fMHz;
        group_.last = s.gamma;
        if (finiteGamma(s)) {
            group_.anyFinite = true;
            group_.lastFinite = s.gamma;
        }
    }

    void finish() {
        if (open_) visit_(group_);
        open_ = false;
    }

  private:
    bool backwards_;
    const std::function<void(const KeptFrequency&)>& visit_;
    bool open_ = false;
    KeptFrequency group_;
};

bool forEachKeptStepBackwards(const std::function<void(const RunStep&)>& visit) {
    const std::vector<RunStep>& buffer = g.analysis.runSteps;
    for (auto s = buffer.rbegin(); s != buffer.rend(); ++s) visit(*s);
    std::vector<RunStep> batch;
    for (size_t end = stepsInFile(); end > 0;) {
        const size_t first = end > readBatch ? end - readBatch : 0;
        if (!readSteps(batch, first, end - first)) return false;
        for (auto s = batch.rbegin(); s != batch.rend(); ++s) visit(*s);
        end = first;
    }
    return true;
}

// A sweep that went both ways: every finite step in memory, sorted.
bool forEachKeptStepSorted(const std::function<void(const RunStep&)>& visit) {
    std::vector<RunStep> all;
    all.reserve(g.analysis.stepsKept);
    const bool read = forEachKeptStep([&all](std::span<const RunStep> batch) {
        for (const RunStep& s : batch)
            if (std::isfinite(s.fMHz)) all.push_back(s);
        return true;
    });
    if (!read) return false;
    std::stable_sort(all.begin(), all.end(),
                     [](const RunStep& a, const RunStep& b) { return a.fMHz < b.fMHz; });
    for (const RunStep& s : all) visit(s);
    return true;
}

} // namespace

void startKeepingSteps(bool keep) {
    AnalysisState& a = g.analysis;
    a.keepRunSteps = keep;
    a.runSteps.clear();
    a.stepFile.close();
    a.stepsKept = 0;
    a.stepFileError = 0;
    a.stepOrder = StepOrder::steady;
    a.lastKeptMHz = std::numeric_limits<double>::quiet_NaN();
    if (!keep) return;
    a.stepFolder = stepFolderFor();
    // Once for the program's life: the capacity stays through clear().
    a.runSteps.reserve(runStepBufferCapacity);
}

void keepRunStep(const RunStep& step) {
    AnalysisState& a = g.analysis;
    if (!a.keepRunSteps || a.stepsKept >= runStepCapacity) return;
    if (a.runSteps.size() >= runStepBufferCapacity) spillBuffer();
    a.runSteps.push_back(step);
    a.stepsKept += 1;
    noteOrder(step.fMHz);
}

int keptStepsError() {
    return g.analysis.stepFileError;
}

bool forEachKeptStep(const std::function<bool(std::span<const RunStep>)>& visit) {
    if (keptStepsError() != 0) return false;
    std::vector<RunStep> batch;
    const size_t inFile = stepsInFile();
    for (size_t first = 0; first < inFile; first += readBatch) {
        if (!readSteps(batch, first, std::min(readBatch, inFile - first))) return false;
        if (!visit(batch)) return false;
    }
    return visit(g.analysis.runSteps);
}

bool forEachKeptFrequency(const std::function<void(const KeptFrequency&)>& visit) {
    if (keptStepsError() != 0) return false;
    const StepOrder order = g.analysis.stepOrder;
    FrequencyGroups groups(order == StepOrder::falling, visit);
    const auto add = [&groups](const RunStep& s) { groups.add(s); };
    bool read = false;
    if (order == StepOrder::falling) {
        read = forEachKeptStepBackwards(add);
    } else if (order == StepOrder::mixed) {
        read = forEachKeptStepSorted(add);
    } else {
        read = forEachKeptStep([&add](std::span<const RunStep> batch) {
            for (const RunStep& s : batch) add(s);
            return true;
        });
    }
    groups.finish();
    return read;
}

} // namespace velmora
