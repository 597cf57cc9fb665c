#pragma once
// Data of the frequency sweep and the Monte Carlo run: the values typed for a
// run and the nominal copies of the element tables, and what the last run
// gave for its report. The marks a run records are the chart's.

#include "analysis/band_yield_state.h"
#include "analysis/plot_state.h"
#include "network/complex.h"

#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

// A sweep keeps at most this many steps for its report and its Touchstone
// file; the steps after it are counted but not kept. A sweep across 9 GHz in
// steps of 0.01 MHz fits.
inline constexpr size_t runStepCapacity = 1000000;
// The kept steps stay in memory up to this many (1.5 MiB, reserved once, so
// a step never allocates); a sweep with more writes them to a scratch file,
// this many at a time, and holds no more than that in memory.
inline constexpr size_t runStepBufferCapacity = 65536;

enum class RunKind : int16_t { sweep, monteCarlo };
enum class RunEnding : int16_t { done, escape, bufferFull };

// One step of a run: the frequency and the network's end point there.
struct RunStep {
    double fMHz = 0;
    Complex gamma;
};

// A file the program makes for its own use: it has no name in any folder,
// so it is gone once closed, and when the program ends however it ends.
struct ScratchFile {
    int fd = -1;
    ScratchFile() = default;
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ScratchFile(ScratchFile&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    ScratchFile& operator=(ScratchFile&& other) noexcept {
        if (this != &other) {
            close();
            fd = std::exchange(other.fd, -1);
        }
        return *this;
    }
    ~ScratchFile() { close(); }
    void close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

// How the finite kept frequencies of a sweep follow one another: all the
// same so far (or none), never falling, never rising, or both ways.
enum class StepOrder : int16_t { steady, rising, falling, mixed };

// Figures of the run in progress, kept up at every step whether a report is
// asked or not (the window title shows them).
struct RunTally {
    RunKind kind = RunKind::sweep;
    RunEnding ending = RunEnding::done;
    double stepsRun = 0;    // frequencies or trials evaluated
    double withinSwr15 = 0; // steps whose end point has SWR <= 1.5
    double withinSwr2 = 0;  // ... <= 2
    double withinSwr3 = 0;  // ... <= 3
    double worstSwr = 0;    // infinity once an end point had no finite SWR
    double bestSwr = std::numeric_limits<double>::infinity();
    double bestSwrMHz = 0; // the frequency of the best SWR
    // A sweep of a network whose L or C has a finite Q shows its loss
    // (network_loss.h): the worst (infinity once a step had none that is a
    // finite number) and the sum over the steps run.
    bool lossShown = false;
    double worstLossDb = -std::numeric_limits<double>::infinity();
    double lossSumDb = 0;
};

// A step's running display that no one has seen yet (run_display.h).
struct HeldRunDisplay {
    enum class Kind : int16_t { none, sweepStep, trial };
    Kind kind = Kind::none;
    double trial = 0;      // the trial's number
    double markNumber = 0; // K, the number the next mark gets
    double fMHz = 0;       // the sweep step's f0
};

struct AnalysisState {
    HeldRunDisplay heldDisplay; // the last step's display, while no one has seen it

    // Frequency sweep, typed anew for every sweep
    double sweepStartMHz = 0;
    double sweepStopMHz = 0;
    double sweepStepMHz = 0;
    double savedF0MHz = 0; // f0 before the sweep, put back at its end

    // Monte Carlo run, typed anew for every run: tolerances as fractions
    double tolZ = 0;                                       // resistance and reactance of Z elements
    double tolC = 0;                                       // capacitance of C elements
    double tolL = 0;                                       // inductance of L elements
    double tolLineLength = 0;                              // length of T elements
    double tolLineImpedance = 0;                           // characteristic impedance of T elements
    double trialCount = 0;                                 // N, 0..99999
    std::array<std::array<double, 3>, 11> nominalParams{}; // element parameters during a run
    std::array<std::array<double, 6>, 11> nominalElements{}; // element fields during a run

    // Reports of finished runs (empty paths: not asked for)
    std::string reportPath;                  // one JSON line appended per finished run
    std::string sweepTouchstonePath;         // the last finished sweep as a one-port file
    RunTally runTally;                       // the run in progress, then the last one
    bool keepRunSteps = false;               // this run keeps its steps (run_steps.h)
    std::vector<RunStep> runSteps;           // kept steps not yet in the step file
    ScratchFile stepFile;                    // the kept steps before them, in the order run
    size_t stepsKept = 0;                    // in the file and in runSteps
    int stepFileError = 0;                   // why a kept step could not be written; 0: none
    std::string stepFolder;                  // where the step file is made
    StepOrder stepOrder = StepOrder::steady; // of the finite kept frequencies
    double lastKeptMHz = std::numeric_limits<double>::quiet_NaN(); // the last of them
    std::string lastRunSummary; // a line on the last finished run, for the title
    PlotState plot;             // the plot of the last run (ctrl-G)
    BandYieldState bandYield;   // the band yield of a Monte Carlo run with the band view on
};

} // namespace velmora
