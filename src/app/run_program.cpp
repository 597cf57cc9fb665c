#include "app/run_program.h"

#include "app/command_line.h"
#include "chart/measured_load.h"
#include "output/touchstone_reader.h"
#include "platform/printer.h"
#include "platform/program_reset.h"
#include "program/program.h"
#include "shell/main_loop.h"
#include "shell/network_files.h"
#include "shell/start_up.h"

#ifdef __EMSCRIPTEN__
#include "output/network_file_store.h"
#include "platform/web/web_host.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>
#else
#include "platform/headless/headless_host.h"
#include "platform/headless/screen_dumps.h"
#include "platform/sdl/window_host.h"
#endif

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>
#include <utility>

namespace velmora {

namespace {

// Takes the host off the program when it goes out of scope.
struct HostRemoval {
    HostRemoval() = default;
    HostRemoval(const HostRemoval&) = delete;
    HostRemoval& operator=(const HostRemoval&) = delete;
    ~HostRemoval() { g.platform.host = nullptr; }
};

// Start-up until a confirmed quit or the host's end; the trace word of how
// the run ended.
std::string runUntilEnd() {
    try {
        startUp();
        return "quit";
    } catch (const ProgramEnd& end) {
        if (end.reason == ProgramEnd::Reason::windowClosed) {
            finishProgram();
            return "quit";
        }
        return "script-end";
    }
}

// The measured load of --s1p, read before the program starts: a file that
// cannot be used ends the run at once with a message naming the file and the
// line, before any screen is shown.
bool takeStartMeasurement(const std::string& name) {
    TouchstoneReading reading = readTouchstoneFile(name);
    if (!takeMeasuredLoad(reading)) {
        std::fprintf(stderr, "velmora: %s\n", describeTouchstoneError(name, reading).c_str());
        return false;
    }
    g.chart.measuredStartPending = 1;
    return true;
}

// The network file named on the command line, checked before any screen is
// shown and opened by start-up in place of the questions for Z0 and f0.
bool takeStartNetworkFile(const std::string& name) {
    const std::string problem = networkFileProblem(name);
    if (!problem.empty()) {
        std::fprintf(stderr, "velmora: %s: %s\n", name.c_str(), problem.c_str());
        return false;
    }
    g.shell.startNetworkFile = name;
    return true;
}

// What the options set up in the program, once its host is installed; false
// for a start file that cannot be used.
bool takeProgramOptions(const Options& options, const std::string& dataFolder) {
    g.chart.installedDataFolder = dataFolder;
    // Every step of a run drawn as it is evaluated, for the tests that hold
    // the runs' deferred drawing against drawing every step: the same
    // screens, only slower.
    const char* drawEveryStep = std::getenv("VELMORA_DRAW_EVERY_STEP");
    g.network.drawEveryStep = drawEveryStep != nullptr && drawEveryStep == std::string_view("1");
    setPrinterTarget(options.printer);
    g.analysis.reportPath = options.report;
    g.analysis.sweepTouchstonePath = options.sweepTouchstone;
    if (!options.s1p.empty() && !takeStartMeasurement(options.s1p)) return false;
    return options.networkFile.empty() || takeStartNetworkFile(options.networkFile);
}

#ifdef __EMSCRIPTEN__

// A network file the program saves: a typed file number (digits, "-", "E",
// "e") and .kvx.
bool isNumberedNetworkFile(std::string_view name) {
    constexpr std::string_view extension = ".kvx";
    if (name.size() <= extension.size() || !name.ends_with(extension)) return false;
    const std::string_view number = name.substr(0, name.size() - extension.size());
    return number.find_first_not_of("0123456789-Ee") == std::string_view::npos;
}

// A page reloaded in the middle of a save can leave the save's new file in
// the browser's storage, where nothing would ever remove it: the page's run
// starts by removing those of the program's own saves (of a numbered network
// file or the sweep file) from the data folder, its current folder.
void removeUnfinishedSaves(const Options& options) {
    std::vector<std::filesystem::path> unfinished;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto replaced = replacedFileOf(name);
        if (!replaced || !it->is_regular_file(ec)) continue;
        if (isNumberedNetworkFile(*replaced) || *replaced == options.sweepTouchstone)
            unfinished.push_back(it->path());
    }
    for (const auto& file : unfinished) std::filesystem::remove(file, ec);
}

// In a browser page: the page host, and neither trace nor dumps (the page
// shows the screen, F12 saves its pictures).
int runInPage(const Options& options, ScriptFeeder feeder, const std::string& dataFolder) {
    removeUnfinishedSaves(options);
    WebHost page(std::move(feeder));
    const HostRemoval removal; // before the host is destroyed
    resetProgram(&page);
    if (!takeProgramOptions(options, dataFolder)) return exitUsage;
    page.open();
    runUntilEnd();
    closePrinter();
    return exitOk;
}

#else

bool writeDumps(const Options& options) {
    bool ok = true;
    if (!options.screenshot.empty() && !writeScreenshot(options.screenshot)) {
        std::fprintf(stderr, "velmora: cannot write screenshot '%s'\n", options.screenshot.c_str());
        ok = false;
    }
    if (!options.textDump.empty() && !writeTextDump(options.textDump)) {
        std::fprintf(stderr, "velmora: cannot write text dump '%s'\n", options.textDump.c_str());
        ok = false;
    }
    return ok;
}

#endif

} // namespace

int runProgram(const std::vector<std::string>& args, const std::string& dataFolder) {
    Options options;
    std::string error;
    if (!parseCommandLine(args, options, error)) {
        std::fprintf(stderr, "velmora: %s\n%s", error.c_str(), usageText().c_str());
        return exitUsage;
    }
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return exitOk;
    }
    if (options.version) {
        std::fputs(versionText().c_str(), stdout);
        return exitOk;
    }
    if (!checkKeyScript(options.keys, error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return exitUsage;
    }
    ScriptFeeder feeder(std::move(options.keys));
#ifdef __EMSCRIPTEN__
    return runInPage(options, std::move(feeder), dataFolder);
#else
    // A write past the file size limit fails like one to a full disk, with
    // the program's message and the old file kept, instead of ending the
    // program in the middle of a file.
    std::signal(SIGXFSZ, SIG_IGN);

    // The host is made first so that the reset installs it; it is started
    // (the trace opened, the window shown) once the options have been taken.
    std::unique_ptr<HeadlessHost> headless;
    std::unique_ptr<WindowHost> window;
    const HostRemoval removal; // before the host is destroyed, however the run ends
    if (options.headless) {
        headless = std::make_unique<HeadlessHost>(std::move(feeder), options.idlePolls, "",
                                                  ScreenWatch::picturesOnly);
        resetProgram(headless.get());
    } else {
        window = std::make_unique<WindowHost>(std::move(feeder));
        resetProgram(window.get());
    }
    if (!takeProgramOptions(options, dataFolder)) return exitUsage;

    if (headless && !headless->openTrace(options.trace)) {
        std::fprintf(stderr, "velmora: cannot write trace '%s'\n", options.trace.c_str());
        return exitFailure;
    }
    if (window && !window->open(error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return exitFailure;
    }

    int status = exitOk;
    try {
        const std::string how = runUntilEnd();
        if (headless) headless->traceExit(how);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora: internal failure: %s\n", e.what());
        status = exitFailure;
    }
    closePrinter();
    if (!writeDumps(options)) status = exitFailure;
    return status;
#endif
}

} // namespace velmora
