#include "app/command_line.h"

#include "analysis/run_report.h"
#include "analysis/sweep_export.h"

#include <charconv>
#include <fstream>

namespace velmora {

namespace {

// A key script longer than this is no script (an endless device, say): the
// file is read only this far.
constexpr size_t keysFileLimit = size_t{16} << 20; // 16 MiB

bool readKeysFile(const std::string& path, std::string& keys, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read key script file '" + path + "'";
        return false;
    }
    std::string text;
    char block[65536];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        text.append(block, static_cast<size_t>(in.gcount()));
        if (text.size() > keysFileLimit) {
            error = "key script file '" + path + "' is longer than 16 MiB";
            return false;
        }
    }
    // Line ends only lay the script out over lines; Enter is {Enter}.
    for (const char c : text)
        if (c != '\n' && c != '\r') keys += c;
    return true;
}

bool parseIdlePolls(const std::string& text, long& polls) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), polls);
    return ec == std::errc{} && end == text.data() + text.size() && polls >= 1;
}

// A file the program writes only later, when a run has finished: checked
// now, so that a run's results are not lost to a path that cannot be written.
bool checkOutputPath(const char* what, const std::string& path, const std::string& problem,
                     std::string& error) {
    if (problem.empty()) return true;
    error = std::string("cannot write ") + what + " '" + path + "': " + problem;
    return false;
}

} // namespace

std::string usageText() {
    return "usage: velmora [options]\n"
           "  --headless            run without a window, on the scripted host\n"
           "  --keys SCRIPT         type SCRIPT\n"
           "  --keys-file FILE      type the script in FILE\n"
           "  --idle-polls N        headless: end after N empty polls once the script is used "
           "up (1000)\n"
           "  --screenshot FILE     write the final screen as an indexed PNG\n"
           "  --text-dump FILE      write the final screen's text cells\n"
           "  --trace FILE          write beeps, waits and the end\n"
           "  --printer TARGET      a file (appended) or \"|command\" (lpt1.prn)\n"
           "  --s1p FILE            start from a measured one-port load (Touchstone) once Z0 "
           "and f0 are asked\n"
           "  --report FILE         append one JSON line per finished sweep and Monte Carlo run\n"
           "  --sweep-touchstone F  write the last finished sweep as a one-port Touchstone file\n";
}

bool parseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        const bool takesValue = arg == "--keys" || arg == "--keys-file" || arg == "--idle-polls" ||
                                arg == "--screenshot" || arg == "--text-dump" || arg == "--trace" ||
                                arg == "--printer" || arg == "--s1p" || arg == "--report" ||
                                arg == "--sweep-touchstone";
        if (!takesValue) {
            error = "unknown option '" + arg + "'";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "option '" + arg + "' needs a value";
            return false;
        }
        const std::string& value = args[++i];
        if (arg == "--keys") {
            options.keys += value;
        } else if (arg == "--keys-file") {
            if (!readKeysFile(value, options.keys, error)) return false;
        } else if (arg == "--idle-polls") {
            if (!parseIdlePolls(value, options.idlePolls)) {
                error =
                    "option '--idle-polls' needs a whole number of at least 1, not '" + value + "'";
                return false;
            }
        } else if (arg == "--screenshot") {
            options.screenshot = value;
        } else if (arg == "--text-dump") {
            options.textDump = value;
        } else if (arg == "--trace") {
            options.trace = value;
        } else if (arg == "--s1p") {
            options.s1p = value;
        } else if (arg == "--report") {
            if (!checkOutputPath("report", value, reportPathProblem(value), error)) return false;
            options.report = value;
        } else if (arg == "--sweep-touchstone") {
            if (!checkOutputPath("sweep file", value, sweepExportPathProblem(value), error))
                return false;
            options.sweepTouchstone = value;
        } else {
            options.printer = value;
        }
    }
    return true;
}

} // namespace velmora
