// Streams the viewer must refuse: a foreign command, a stream cut short, an
// empty, random or endless file. Each gives status 1 and a message that
// names the byte offset where the stream went wrong, and no output file.

#include "print_streams.h"

#include "printview/page_layout.h"
#include "printview/page_raster.h"
#include "printview/print_view.h"
#include "support/scripted.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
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

std::string at(size_t offset) {
    return " at offset " + std::to_string(offset);
}

// A print with its bytes up to `cut` only.
std::string cutAt(const std::string& s, size_t cut) {
    return s.substr(0, cut);
}

std::string insertAt(const std::string& s, size_t offset, const std::string& bytes) {
    return s.substr(0, offset) + bytes + s.substr(offset);
}

struct FaultCase {
    const char* name;
    std::string stream;
    std::string message; // a part of the message
};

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
        {"ForeignEscape", insertAt(dot, listing.size(), "\x1b@"),
         "unsupported command 0x1B 0x40" + at(listing.size())},
        {"ControlByte", insertAt(dot, 3, "\x07"), "unsupported byte 0x07" + at(3)},
        {"EightBitCharacter", insertAt(dot, 5, "\xE0"), "unsupported byte 0xE0" + at(5)},
        {"DoubleHeightValue", insertAt(dot, 0, "\x1bw\x05"),
         "unsupported command 0x1B 0x77 0x05" + at(0)},
        {"LaserResolution", insertAt(laser, resolution, "\x1b*t600R"),
         "unsupported command 0x1B 0x2A 0x74 0x36 0x30 0x30 0x52" + at(resolution)},
        {"CombinedLaserCommands", insertAt(laser, resolution, "\x1b*t300r1A"),
         "unsupported command 0x1B 0x2A 0x74 0x33 0x30 0x30 0x72" + at(resolution)},
        {"RasterRowBeforeStart", insertAt(laser, resolution, std::string("\x1b*b2W\0\0", 7)),
         "a raster row before raster graphics start" + at(resolution)},
        {"TextInsideRaster", insertAt(laser, raster + rowBytes, "x"),
         "a command other than a raster row while raster graphics are on" + at(raster + rowBytes)},
        {"EscapeAtTheEnd", dot + "\x1b", "stream ends inside the command 0x1B" + at(dot.size())},
        {"InsideBitImageHeader", cutAt(dot, band + 3),
         "stream ends inside the command 0x1B 0x5A 0x80" + at(band)},
        {"InsideBitImage", cutAt(dot, band + 4 + 100),
         "stream ends inside the bit image" + at(band) + ": 1920 bytes announced, 100 present"},
        {"AfterABand", cutAt(dot, band + 4 + 1920 + 2),
         "stream ends" + at(band + 1926) + " with the page still in the printer"},
        {"InsideRasterCommand", cutAt(laser, raster + 4),
         "stream ends inside the command 0x1B 0x2A 0x62 0x31" + at(raster)},
        {"InsideRasterRow", cutAt(laser, raster + 7 + 10),
         "stream ends inside the raster row" + at(raster) + ": 160 bytes announced, 10 present"},
        {"InsideRaster", cutAt(laser, raster + rowBytes),
         "stream ends inside raster graphics (no ESC *rB)" + at(raster + rowBytes)},
        {"BeforeTheReset", cutAt(laser, end + 4),
         "stream ends" + at(end + 4) + " with the page still in the printer"},
        {"CutPrintThenAnother", cutAt(dot, band + 1924) + laser,
         "the stream turns to the laser printer" + at(band + 1924)},
        {"Empty", "", "empty stream"},
        {"OnlyLineEnds", "\r\n\r\n\x0c", "the stream prints nothing"},
    };
}

TEST_F(StreamFaults, AreRefusedWithTheirOffset) {
    for (const FaultCase& c : faultCases()) {
        SCOPED_TRACE(c.name);
        std::ofstream("stream.prn", std::ios::binary) << c.stream;
        const Outcome o = view({"stream.prn", "page.png"});
        EXPECT_EQ(o.status, 1);
        EXPECT_NE(o.message.find("velmora-print-view: stream.prn: " + c.message), std::string::npos)
            << o.message;
        EXPECT_FALSE(std::filesystem::exists("page.png"));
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

TEST_F(StreamFaults, AHugeStreamIsReadToTheBoundOnly) {
    std::ofstream("huge.prn", std::ios::binary) << "";
    std::filesystem::resize_file("huge.prn", uintmax_t{8} << 30); // a hole of 8 GiB
    const Outcome o = view({"huge.prn", "page.png"});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.message.find("goes on past 32 MiB"), std::string::npos) << o.message;
}

// A named pipe would make the open wait for a writer and a device never
// ends: only a regular file is a capture, and the refusal comes at once.
TEST_F(StreamFaults, OnlyARegularFileIsAStream) {
    const velmora::test::TimeLimit limit(5);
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

TEST_F(StreamFaults, TooManyPages) {
    std::string pages;
    for (int i = 0; i < 21; ++i) pages += "page\x0c";
    std::ofstream("pages.prn", std::ios::binary) << pages;
    const Outcome png = view({"pages.prn", "page.png"});
    EXPECT_EQ(png.status, 1);
    EXPECT_NE(png.message.find("prints 21 pages; a PNG holds 1 to 20 (write a PDF instead)"),
              std::string::npos)
        << png.message;
    EXPECT_EQ(view({"pages.prn", "page.pdf"}).status, 0);

    std::string many;
    for (size_t i = 0; i <= pageLimit; ++i) many += "x\x0c";
    std::ofstream("many.prn", std::ios::binary) << many;
    const Outcome o = view({"many.prn", "page.pdf"});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.message.find("fills more than 1000 pages" + at(2 * pageLimit)), std::string::npos)
        << o.message;
}

// One pin fired on every step of the paper feed: a few bytes of stream for
// each row of dots the pages must hold.
TEST_F(StreamFaults, PagesThatWouldHoldTooMuch) {
    std::string s = "\x1b"
                    "3\x01";
    const std::string step("\x1bZ\x01\x00\x01\r\n", 7);
    for (int i = 0; i < 700000; ++i) s += step;
    std::ofstream("dense.prn", std::ios::binary) << s;
    const Outcome o = view({"dense.prn", "page.pdf"});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.message.find("the stream's pages hold more than 128 MiB at offset "),
              std::string::npos)
        << o.message;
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
            const bool named = fault.find("offset") != std::string::npos ||
                               fault == "empty stream" || fault == "the stream prints nothing";
            EXPECT_TRUE(named) << fault;
        }
    }
}

} // namespace
} // namespace velmora::printview::test
