/*
 * Turns the argument list into an Options record and supplies the help and version texts.
 * parseCommandLine goes through the arguments once from left to right; the first problem ends the
 * walk with false and a message in error, while options keeps what earlier arguments have set. Key
 * scripts are read and the paths of most output files are checked during the walk itself, so
 * parsing already touches the disk.
 */
#include "app/command_line.h"

#include "analysis/run_report.h"
#include "analysis/sweep_export.h"

#include "platform/output_path.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace velmora {

namespace {

// A key script longer than this is no script (an endless device, say): the
// file is read only this far.
constexpr size_t keysFileLimit = size_t{16} << 20; // 16 MiB

// The script is gathered in a local text and joined to keys at the very end, so a file that fails
// or is too long leaves keys as it was.
bool readKeysFile(const std::string& path, std::string& keys, std::string& error) {
    std::FILE* in = openRegularFile(path);
    if (in == nullptr) {
        error = "cannot read key script file '" + path + "'";
        return false;
    }
    std::string text;
    std::array<char, 65536> block{};
    size_t n = 0;
    bool tooLong = false;
    // The length is tested after each block, so at most one block beyond the limit is held in
    // memory. A file of exactly 16 MiB still passes.
    while (!tooLong && (n = std::fread(block.data(), 1, block.size(), in)) > 0) {
        text.append(block.data(), n);
        tooLong = text.size() > keysFileLimit;
    }
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart and
    // has to be asked before the file is closed.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (tooLong) {
        error = "key script file '" + path + "' is longer than 16 MiB";
        return false;
    }
    if (failed) {
        error = "cannot read key script file '" + path + "'";
        return false;
    }
    // Line ends only lay the script out over lines; Enter is {Enter}.
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    // Appended, not assigned: --keys and --keys-file may be repeated and mixed, and their scripts
    // run together in the order given.
    keys += text;
    return true;
}

// A file named on the command line: a one-port Touchstone file by its
// extension (in any case), otherwise a network file of any name.
bool isTouchstoneName(const std::string& path) {
    // Kept in lower case because only the path's characters are folded: LOAD.S1P matches. A name
    // shorter than the extension returns first, since the subtraction below would wrap around.
    constexpr std::string_view extension = ".s1p";
    if (path.size() < extension.size()) return false;
    const std::string_view tail = std::string_view(path).substr(path.size() - extension.size());
    return std::equal(tail.begin(), tail.end(), extension.begin(), [](char a, char b) {
        // tolower is undefined for negative values other than EOF, which a plain char can hold for
        // bytes above 127; hence the cast.
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

// FILE or --s1p: one of them, once.
bool takeFile(const std::string& path, bool touchstone, Options& options, std::string& error) {
    // An empty string stands for "not given", and this test keeps at most one of the two fields
    // filled, so the message can name the earlier file.
    if (!options.networkFile.empty() || !options.s1p.empty()) {
        const std::string& earlier = options.s1p.empty() ? options.networkFile : options.s1p;
        error = "one file at most (a FILE or --s1p): '" + earlier + "' and '" + path + "'";
        return false;
    }
    (touchstone ? options.s1p : options.networkFile) = path;
    return true;
}

// The number must take up the whole text: "12x" stops at the x and is refused, as are an empty
// text, a leading space or plus sign, and a value too large for long. On false, polls may already
// have changed: "0" is stored before the range test refuses it.
bool parseIdlePolls(const std::string& text, long& polls) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), polls);
    return ec == std::errc{} && end == text.data() + text.size() && polls >= 1;
}

// A file the program writes only later, when a run has finished: checked
// now, so that a run's results are not lost to a path that cannot be written.
bool checkOutputPath(const char* what, const std::string& path, const std::string& problem,
                     std::string& error) {
    // The caller has already run the check that suits the kind of file and passes its answer in;
    // an empty text means no problem was found.
    if (problem.empty()) return true;
    error = std::string("cannot write ") + what + " '" + path + "': " + problem;
    return false;
}

} // namespace

std::string usageText() {
    return "usage: velmora [options] [FILE]\n"
           "  FILE                  a network file (.kvx) to open instead of asking Z0 and f0,\n"
           "                        or a one-port Touchstone file (.s1p) to start from, as --s1p\n"
           "  --headless            run without a window, on the scripted host\n"
           "  --keys SCRIPT         type SCRIPT\n"
           "  --keys-file FILE      type the script in FILE\n"
           "  --idle-polls N        headless: end after N empty polls once the script is used "
           "up,\n"
           "                        and stop a run that cannot end by itself after N of its "
           "checks (1000)\n"
           "  --screenshot FILE     write the final screen as an indexed PNG\n"
           "  --text-dump FILE      write the final screen's text cells\n"
           "  --trace FILE          write beeps, waits, pictures, title changes, stopped endless "
           "runs\n"
           "                        and the end\n"
           "  --printer TARGET      a file (appended) or \"|command\" (lpt1.prn)\n"
           "  --s1p FILE            start from a measured one-port load (Touchstone) once Z0 "
           "and f0 are asked\n"
           "  --report FILE         append one JSON line per finished sweep, Monte Carlo run and\n"
           "                        band optimisation\n"
           "  --sweep-touchstone F  write the last finished sweep as a one-port Touchstone file\n"
           "  --version             print the version and exit\n"
           "  -h, --help            print this help and exit\n"
           "exit status: 0 after a quit or the end of the script, 1 for an internal failure,\n"
           "2 for a usage error or a file that cannot be used\n"
           "more in the manual page: man velmora\n";
}

std::string versionText() {
    return std::string("velmora ") + VELMORA_VERSION + "\n";
}

// Options are matched in three steps: flags without a value, then bare file names, then options
// that take the next argument as their value. Repeated --keys and --keys-file add up, a second
// input file is an error, and for the other options with a value the last one wins.
bool parseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            // The walk goes on after --help and --version, so a bad argument further on still
            // makes the parse fail.
            options.help = true;
            continue;
        }
        if (arg == "--version") {
            options.version = true;
            continue;
        }
        // An empty argument and a lone "-" are not file names; both end up below as unknown
        // options.
        if (!arg.empty() && arg[0] != '-') {
            if (!takeFile(arg, isTouchstoneName(arg), options, error)) return false;
            continue;
        }
        // This list and the chain of branches below must agree. A name listed here without a
        // branch of its own would be stored as the printer, and a branch whose name is missing
        // here would never be reached.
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
        // The next argument is taken whatever it looks like: "--keys --headless" types the text
        // --headless and does not set the flag. The increment keeps the loop from seeing the value
        // again.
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
            if (!checkOutputPath("screenshot", value, outputPathProblem(value), error))
                return false;
            options.screenshot = value;
        } else if (arg == "--text-dump") {
            if (!checkOutputPath("text dump", value, outputPathProblem(value), error)) return false;
            options.textDump = value;
        } else if (arg == "--trace") {
            if (!checkOutputPath("trace", value, outputPathProblem(value), error)) return false;
            options.trace = value;
        } else if (arg == "--s1p") {
            // Here the option decides, not the extension: any file name is taken as a Touchstone
            // file.
            if (!takeFile(value, true, options, error)) return false;
        } else if (arg == "--report") {
            if (!checkOutputPath("report", value, reportPathProblem(value), error)) return false;
            options.report = value;
        } else if (arg == "--sweep-touchstone") {
            if (!checkOutputPath("sweep file", value, sweepExportPathProblem(value), error))
                return false;
            options.sweepTouchstone = value;
        } else {
            // What remains is --printer. Its target is stored as given, without a path check,
            // since it may be a "|command" and not a file.
            options.printer = value;
        }
    }
    return true;
}

} // namespace velmora
