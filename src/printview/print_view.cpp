/*
 * Turns a command line into one run of read, lay out and write, and its outcome into an exit
 * status. runPrintView checks the arguments and the output suffix before it opens the stream, so a
 * usage mistake costs no reading. The bytes become pages, the pages go to one of two writers, and
 * the first step that fails ends the run with a message on err.
 */
#include "printview/print_view.h"

#include "printview/page_layout.h"
#include "printview/pdf_writer.h"
#include "printview/png_writer.h"
#include "printview/printer_commands.h"
#include "printview/stream_reader.h"

#include <algorithm>
#include <cctype>

namespace velmora::printview {

namespace {

constexpr const char* programName = "velmora-print-view";

enum class OutputFormat : uint8_t { none, png, pdf };

OutputFormat formatOf(const std::string& path) {
    // For a path shorter than four characters, size() - 4 would wrap round and substr would throw,
    // so such a path gets an empty suffix and ends up as none.
    std::string suffix = path.size() >= 4 ? path.substr(path.size() - 4) : "";
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // non-ASCII path byte can be. "OUT.PNG" yields ".png".
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (suffix == ".png") return OutputFormat::png;
    if (suffix == ".pdf") return OutputFormat::pdf;
    return OutputFormat::none;
}

std::string usageText() {
    return std::string("usage: ") + programName +
           " STREAM OUT.png|OUT.pdf\n"
           "  render a captured printer stream as the printed page;\n"
           "  exit 0, 1 for a damaged or foreign stream, 2 for a usage error\n"
           "  --version   print the version and exit\n"
           "  -h, --help  print this help and exit\n"
           "more in the manual page: man velmora-print-view\n";
}

int usageError(std::ostream& err, const std::string& message) {
    err << programName << ": " << message << "\n" << usageText();
    return 2;
}

int streamError(std::ostream& err, const std::string& stream, const std::string& message) {
    err << programName << ": " << stream << ": " << message << "\n";
    return 1;
}

} // namespace

int runPrintView(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Help and version count only as the sole argument: with a second argument, "--help" is taken
    // as a stream path.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << usageText();
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        out << programName << " " << VELMORA_VERSION << "\n";
        return 0;
    }
    if (args.size() != 2) return usageError(err, "needs a stream and an output file");
    const std::string& streamPath = args[0];
    const std::string& outPath = args[1];
    const OutputFormat format = formatOf(outPath);
    if (format == OutputFormat::none)
        return usageError(err, "the output '" + outPath + "' must end in .png or .pdf");

    std::vector<uint8_t> bytes;
    switch (readStream(streamPath, bytes)) {
    case ReadStatus::cannotOpen:
        // Also reached when reading fails midway, since readStream reports both cases as
        // cannotOpen.
        return usageError(err, "cannot read the stream '" + streamPath + "'");
    case ReadStatus::tooLong:
        return streamError(err, streamPath,
                           "the stream goes on past " + std::to_string(streamByteLimit >> 20) +
                               " MiB" + atOffset(streamByteLimit) +
                               ", far more than any capture of prints; not read further");
    case ReadStatus::read:
        break;
    }
    std::vector<Page> pages;
    std::string error;
    if (!layOutPages(bytes, pages, error)) return streamError(err, streamPath, error);
    // The none format has returned above, so anything but png is pdf here.
    const bool written = format == OutputFormat::png ? writePagesPng(outPath, pages, error)
                                                     : writePagesPdf(outPath, pages, error);
    if (!written) return streamError(err, streamPath, error);
    return 0;
}

} // namespace velmora::printview
