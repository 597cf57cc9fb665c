// Streams the viewer must refuse: a foreign command, a stream cut short, an
// empty, random or endless file, more or larger pages than the bounds. Each
// gives status 1 and a message that names the byte offset where the stream
// went wrong, and no output file.

#include "print_streams.h"

#include "printview/page_layout.h"
#include "printview/page_raster.h"
#include "printview/print_view.h"
#include "printview/stream_reader.h"
#include "support/scratch_folder.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

namespace velmora::printview::test {
namespace {

struct Outcome {
    int status;
    std::string message;
};

Outcome view(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = runPrintView(args, out, err);
    return {status, err.str()};
}

class StreamFaults : public testing::Test {
  protected:
    velmora::test::ScratchFolder folder;
};

// A print with its bytes up to `cut` only.
std::string cutAt(const std::string& s, size_t cut) {
    return s.substr(0, cut);
}

std::string insertAt(const std::string& s, size_t offset, const std::string& bytes) {
    return s.substr(0, offset) + bytes + s.substr(offset);
}

// A refusal names " at offset N" with N where the stream goes wrong, words
// before it and words after it.
struct FaultCase {
    const char* name = "";
    std::string stream;
    std::string before; // the message up to its offset
    size_t offset = 0;  // where the stream goes wrong
    std::string after;  // how the message goes on after the offset
    // The file goes on to this size in a hole (of zero bytes).
    uintmax_t fileSize = 0;
    // The stream outgrows a bound step by step, each step this long, through
    // the page model's own bookkeeping: the offset is then the step that
    // passes the bound, so the stream cut (and fed out) before that step is
    // no fault and cut after it the same one.
    size_t stepBytes = 0;
};

FaultCase refusal(const char* name, std::string stream, std::string before, size_t offset,
                  std::string after = "") {
    FaultCase c;
    c.name = name;
    c.stream = std::move(stream);
    c.before = std::move(before);
    c.offset = offset;
    c.after = std::move(after);
    return c;
}

FaultCase inAHole(FaultCase c, uintmax_t fileSize) {
    c.fileSize = fileSize;
    return c;
}

FaultCase pastABound(FaultCase c, size_t stepBytes) {
    c.stepBytes = stepBytes;
    return c;
}

// One pin fired on every step of the paper feed: a few bytes of stream for
// each row of dots the pages must hold.
std::string denseDots() {
    std::string s = "\x1b"
                    "3\x01";
    const std::string step("\x1bZ\x01\x00\x01\r\n", 7);
    for (int i = 0; i < 700000; ++i) s += step;
    return s;
}

std::string repeated(const std::string& s, size_t times) {
    std::string r;
    for (size_t i = 0; i < times; ++i) r += s;
    return r;
}

std::vector<FaultCase> faultCases() {
    const std::string listing = knownListing();
    const Screen screen = knownScreen();
    const std::string dot = dotMatrixPrint(screen, listing);
    const std::string laser = laserPrint(screen, false, listing);
    const size_t band = dot.find("\x1b"
                                 "Z");
    const size_t raster = laser.find("\x1b*r1A") + 5;
    const size_t resolution = laser.find("\x1b*t300R");
    const size_t rowBytes = 7 + 160; // ESC *b160W and the row
    const size_t end = laser.find("\x1b*rB");
    return {
        refusal("ForeignEscape", insertAt(dot, listing.size(), "\x1b@"),
                "unsupported command 0x1B 0x40", listing.size()),
        refusal("ControlByte", insertAt(dot, 3, "\x07"), "unsupported byte 0x07", 3),
        refusal("EightBitCharacter", insertAt(dot, 5, "\xE0"), "unsupported byte 0xE0", 5),
        refusal("DoubleHeightValue", insertAt(dot, 0, "\x1bw\x05"),
                "unsupported command 0x1B 0x77 0x05", 0),
        refusal("LaserResolution", insertAt(laser, resolution, "\x1b*t600R"),
                "unsupported command 0x1B 0x2A 0x74 0x36 0x30 0x30 0x52", resolution),
        refusal("CombinedLaserCommands", insertAt(laser, resolution, "\x1b*t300r1A"),
                "unsupported command 0x1B 0x2A 0x74 0x33 0x30 0x30 0x72", resolution),
        refusal("RasterRowBeforeStart", insertAt(laser, resolution, std::string("\x1b*b2W\0\0", 7)),
                "a raster row before raster graphics start", resolution),
        refusal("EndOfRasterBeforeStart", insertAt(laser, resolution, "\x1b*rB"),
                "an end of raster graphics that never started", resolution),
        refusal("TextInsideRaster", insertAt(laser, raster + rowBytes, "x"),
                "a command other than a raster row while raster graphics are on",
                raster + rowBytes),
        refusal("EscapeAtTheEnd", dot + "\x1b", "stream ends inside the command 0x1B", dot.size()),
        refusal("InsideBitImageHeader", cutAt(dot, band + 3),
                "stream ends inside the command 0x1B 0x5A 0x80", band),
        refusal("InsideBitImage", cutAt(dot, band + 4 + 100), "stream ends inside the bit image",
                band, ": 1920 bytes announced, 100 present"),
        refusal("AfterABand", cutAt(dot, band + 4 + 1920 + 2), "stream ends", band + 1926,
                " with the page still in the printer"),
        refusal("InsideRasterCommand", cutAt(laser, raster + 4),
                "stream ends inside the command 0x1B 0x2A 0x62 0x31", raster),
        refusal("InsideRasterRow", cutAt(laser, raster + 7 + 10),
                "stream ends inside the raster row", raster, ": 160 bytes announced, 10 present"),
        refusal("InsideRaster", cutAt(laser, raster + rowBytes),
                "stream ends inside raster graphics (no ESC *rB)", raster + rowBytes),
        refusal("BeforeTheReset", cutAt(laser, end + 4), "stream ends", end + 4,
                " with the page still in the printer"),
        refusal("CutPrintThenAnother", cutAt(dot, band + 1924) + laser,
                "the stream turns to the laser printer", band + 1924,
                " with a dot-matrix page not yet fed out"),
        refusal("CutLaserPrintThenDotMatrix", cutAt(laser, raster - 5) + dot,
                "the stream turns to the dot-matrix printer", raster - 5,
                " with a laser page not yet fed out"),
        refusal("Empty", "", "empty stream: it ends", 0),
        refusal("OnlyLineEnds", "\r\n\r\n\x0c", "the stream prints nothing: it ends", 5,
                " without ink on any page"),
        inAHole(refusal("PastTheReadBound", "", "the stream goes on past 32 MiB", streamByteLimit,
                        ", far more than any capture of prints"),
                uintmax_t{8} << 30),
        refusal("TooManyPages", repeated("x\x0c", pageLimit + 1),
                "the stream fills more than 1000 pages", 2 * pageLimit),
        refusal("MorePagesThanAPngHolds", repeated("page\x0c", 21),
                "the stream prints 21 pages, page 21", 20 * 5,
                "; a PNG holds 1 to 20 (write a PDF instead)"),
        pastABound(refusal("PagesThatWouldHoldTooMuch", denseDots(),
                           "the stream's pages hold more than 128 MiB", 0),
                   7),
    };
}

// The N of " at offset N" at `from`, and where its digits end.
std::optional<size_t> offsetAt(const std::string& text, size_t from, size_t& digitsEnd) {
    digitsEnd = text.find_first_not_of("0123456789", from);
    if (digitsEnd == std::string::npos) digitsEnd = text.size();
    if (digitsEnd == from || digitsEnd - from > 12) return std::nullopt;
    return std::stoull(text.substr(from, digitsEnd - from));
}

TEST_F(StreamFaults, AreRefusedWithTheirOffset) {
    for (const FaultCase& c : faultCases()) {
        SCOPED_TRACE(c.name);
        std::ofstream("stream.prn", std::ios::binary | std::ios::trunc) << c.stream;
        if (c.fileSize > 0) std::filesystem::resize_file("stream.prn", c.fileSize);
        const Outcome o = view({"stream.prn", "page.png"});
        EXPECT_EQ(o.status, 1);
        EXPECT_FALSE(std::filesystem::exists("page.png"));
        const std::string head = "velmora-print-view: stream.prn: " + c.before + " at offset ";
        size_t digitsEnd = 0;
        const std::optional<size_t> named = o.message.starts_with(head)
                                                ? offsetAt(o.message, head.size(), digitsEnd)
                                                : std::nullopt;
        if (!named) {
            ADD_FAILURE() << "no \"" << head << "N\" in: " << o.message;
            continue;
        }
        EXPECT_TRUE(o.message.substr(digitsEnd).starts_with(c.after)) << o.message;
        if (c.stepBytes == 0) {
            EXPECT_EQ(*named, c.offset) << o.message;
            continue;
        }
        ASSERT_LT(*named + c.stepBytes, c.stream.size()) << o.message;
        std::vector<Page> pages;
        std::string faultBefore, faultAfter;
        EXPECT_TRUE(layOutPages(bytesOf(c.stream.substr(0, *named) + "\x0c"), pages, faultBefore))
            << faultBefore;
        EXPECT_FALSE(layOutPages(bytesOf(c.stream.substr(0, *named + c.stepBytes) + "\x0c"), pages,
                                 faultAfter));
        EXPECT_TRUE(o.message.ends_with(": " + faultAfter + "\n")) << faultAfter;
    }
}

TEST_F(StreamFaults, UsageErrorsGiveStatus2) {
    std::ofstream("stream.prn", std::ios::binary) << laserPrint(Screen{}, false, knownListing());
    const std::vector<std::vector<std::string>> cases = {{},
                                                         {"stream.prn"},
                                                         {"stream.prn", "a.png", "b.png"},
                                                         {"stream.prn", "page.txt"},
                                                         {"missing.prn", "page.png"},
                                                         {".", "page.png"}};
    for (const auto& args : cases) {
        const Outcome o = view(args);
        EXPECT_EQ(o.status, 2) << o.message;
        EXPECT_NE(o.message.find("usage: velmora-print-view STREAM OUT.png|OUT.pdf"),
                  std::string::npos);
    }
    EXPECT_EQ(view({"--help"}).status, 0);
    EXPECT_EQ(view({"stream.prn", "PAGE.PNG"}).status, 0);
}

// A named pipe would make the open wait for a writer and a device never
// ends: only a regular file is a capture, and the refusal comes at once.
TEST_F(StreamFaults, OnlyARegularFileIsAStream) {
    const velmora::test::TimeLimit limit;
    ASSERT_EQ(mkfifo("pipe.prn", 0600), 0);
    for (const char* stream : {"pipe.prn", "/dev/zero"}) {
        const Outcome o = view({stream, "page.png"});
        EXPECT_EQ(o.status, 2) << stream;
        EXPECT_NE(o.message.find(std::string("cannot read the stream '") + stream + "'"),
                  std::string::npos)
            << o.message;
    }
}

TEST_F(StreamFaults, VersionAndHelp) {
    std::ostringstream out, err;
    EXPECT_EQ(runPrintView({"--version"}, out, err), 0);
    EXPECT_EQ(out.str(), std::string("velmora-print-view ") + VELMORA_VERSION + "\n");
    std::ostringstream help;
    EXPECT_EQ(runPrintView({"--help"}, help, err), 0);
    for (const char* part : {"--version", "--help", "exit 0, 1", "man velmora-print-view"})
        EXPECT_NE(help.str().find(part), std::string::npos) << part;
}

TEST_F(StreamFaults, APdfHoldsMorePagesThanAPng) {
    std::ofstream("pages.prn", std::ios::binary) << repeated("page\x0c", 21);
    EXPECT_EQ(view({"pages.prn", "page.pdf"}).status, 0);
    EXPECT_TRUE(std::filesystem::exists("page.pdf"));
}

// Random bytes, many of them those that start or fill a command, and valid
// prints with a few bytes changed, put in or taken out: a fault that names
// its offset, or pages that can be drawn; never a crash (the sanitizer
// build watches every read).
TEST(RandomStreams, GiveAFaultWithAnOffsetOrPages) {
    std::mt19937 chance(2024);
    const std::string common = "\x1b\x1b\x1b*&ZEw3tbrakABRWCH0123456789\r\n\x0c ";
    const auto randomByte = [&](bool biased) {
        if (biased && chance() % 2 == 0) return common[chance() % common.size()];
        return static_cast<char>(chance() % 256);
    };
    Screen screen;
    for (int x = 0; x < screenWidth; x += 7) screen.set(x, x % screenHeight, 3);
    const std::vector<std::string> prints = {dotMatrixPrint(screen, knownListing()),
                                             laserPrint(screen, true, knownListing())};
    int drawn = 0;
    for (int trial = 0; trial < 600; ++trial) {
        std::string s;
        if (trial < 300) {
            const size_t length = chance() % 3000;
            for (size_t i = 0; i < length; ++i) s += randomByte(trial % 2 == 0);
        } else {
            s = prints[static_cast<size_t>(trial) % prints.size()];
            for (unsigned k = 0; k < 1 + chance() % 3; ++k) {
                const size_t at = chance() % s.size();
                switch (chance() % 4) {
                case 0:
                    s[at] = randomByte(true);
                    break;
                case 1:
                    s.insert(at, 1, randomByte(true));
                    break;
                case 2:
                    s.erase(at, 1);
                    break;
                default:
                    s.resize(at);
                    break;
                }
                if (s.empty()) break;
            }
        }
        std::vector<Page> pages;
        std::string fault;
        const std::vector<uint8_t> bytes = bytesOf(s);
        if (layOutPages(bytes, pages, fault)) {
            EXPECT_FALSE(pages.empty());
            if (drawn++ < 4) rasterOf(pages.front());
        } else {
            const size_t words = fault.find(" at offset ");
            size_t digitsEnd = 0;
            const std::optional<size_t> named =
                words == std::string::npos ? std::nullopt : offsetAt(fault, words + 11, digitsEnd);
            EXPECT_TRUE(named && *named <= s.size()) << fault;
        }
    }
}

} // namespace
} // namespace velmora::printview::test
