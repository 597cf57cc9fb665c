// Printing through the whole program: W on the chart, in the schematic and
// in the calculator writes the screen as shown there to --printer, after
// the element listing; a printer that cannot be reached changes nothing for
// the user, who goes on typing.

#include "platform/screen.h"
#include "program/program.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::runHeadless;
using test::ScratchFolder;

// Past the help page with Z0 = 50 and f0 = 145.5.
const std::string toChart = " 50{Enter}145.5{Enter}";

constexpr size_t bandBytes = 4 + 1920 + 2;
const std::string epsonSetup = "\x1bw\x01\r\n\x1b"
                               "3\x18";
const std::string epsonTail = "\x0c\x1bw\x01\r\n\x1b"
                              "3$";

struct PrintRun {
    test::RunResult run;
    std::string printed;
};

PrintRun runAndPrint(const std::string& script, const std::string& printer = "out.prn") {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    PrintRun r;
    r.run = runHeadless(script, {"--idle-polls", "20", "--printer", printer});
    r.printed = folder.read("out.prn");
    return r;
}

// The dot-matrix picture after the listing: the 44 bands of 1920 columns.
std::vector<std::string> epsonBands(const std::string& printed) {
    std::vector<std::string> bands;
    const size_t start = printed.find(epsonSetup);
    if (start == std::string::npos) return bands;
    size_t at = start + epsonSetup.size();
    for (int b = 0; b < 44 && at + bandBytes <= printed.size(); ++b, at += bandBytes)
        bands.push_back(printed.substr(at + 4, 1920));
    return bands;
}

// Bit of screen row y in the byte of screen column x, in its band.
bool printedDot(const std::vector<std::string>& bands, int x, int y) {
    const auto column = static_cast<unsigned char>(
        bands.at(static_cast<size_t>(y / 8)).at(static_cast<size_t>(3 * x)));
    return (column & (0x80 >> (y % 8))) != 0;
}

TEST(Printing, WOnTheChartPrintsTheListingThenTheScreen) {
    // A start point at the centre and a series R of 25 + j10 ohm.
    const auto r = runAndPrint(toChart + "{F9}{F8}Z25{Enter}10{Enter}S{Idle 3}WE{Idle 3}O");
    const std::string listing = "\r\nelem    conn.     val         Zt/x        a          v\r\n"
                                "\r\n Z       S     +2.500E+01 +1.000E+01 \r\n"
                                "\r\n fo= 145.5  MHz    Zo= 50  ohm\r\n";
    ASSERT_EQ(r.printed.substr(0, listing.size()), listing);
    EXPECT_EQ(r.printed.size(),
              listing.size() + epsonSetup.size() + 44 * bandBytes + epsonTail.size());
    EXPECT_EQ(r.printed.substr(r.printed.size() - epsonTail.size()), epsonTail);
    const auto bands = epsonBands(r.printed);
    ASSERT_EQ(bands.size(), 44u);
    // The chart frame's left edge runs down the whole screen; the panel text
    // "Z0=50" stands in row 1 from column 65; nothing lies right of it there.
    for (int y = 0; y < 350; ++y) ASSERT_TRUE(printedDot(bands, 0, y)) << y;
    bool text = false;
    for (int x = 512; x < 552; ++x)
        for (int y = 0; y < 14; ++y) text = text || printedDot(bands, x, y);
    EXPECT_TRUE(text);
    EXPECT_FALSE(printedDot(bands, 639, 5));
    // The program went on: O switched the panel to the Cs row.
    EXPECT_EQ(test::cellsOf(r.run.screen.at(3), 60, 5), " Cs= ");
}

TEST(Printing, WInTheSchematicPrintsTheSchematic) {
    const auto r = runAndPrint(toChart + "{Idle 3}=WE{Esc}");
    const auto bands = epsonBands(r.printed);
    ASSERT_EQ(bands.size(), 44u);
    // An empty network: the two rails across the cleared band, nothing between.
    for (int x = 20; x <= 452; ++x) {
        ASSERT_TRUE(printedDot(bands, x, 139)) << x;
        ASSERT_TRUE(printedDot(bands, x, 209)) << x;
        ASSERT_FALSE(printedDot(bands, x, 175)) << x;
    }
}

TEST(Printing, WInTheCalculatorPrintsTheCalculator) {
    const auto r = runAndPrint(toChart + "{Idle 3}$WHG{Idle 3}$");
    // The laser picture, big: rows of 118 bytes, each screen row 2 to 4 times.
    const std::string transfer = "\x1b*b118W";
    std::vector<std::string> rows;
    for (size_t at = r.printed.find(transfer); at != std::string::npos;
         at = r.printed.find(transfer, at + transfer.size() + 118))
        rows.push_back(r.printed.substr(at + transfer.size(), 118));
    ASSERT_EQ(rows.size(), 925u);
    // Screen row 175, the calculator's divider from x = 9 to 461, is raster
    // row 463 (rows 0..174 take 463 raster rows). The "=" of text row 13 at
    // column 29 (x = 224..231) covers it there.
    const std::string& divider = rows.at(463);
    for (size_t j = 3; j < 115; ++j) {
        if (j == 56 || j == 57) continue;
        ASSERT_EQ(static_cast<unsigned char>(divider[j]), 255u) << j;
    }
    EXPECT_NE(static_cast<unsigned char>(divider[56]), 255u);
}

TEST(Printing, AnUnreachablePrinterLeavesTheProgramAnsweringKeys) {
    for (const std::string printer :
         {"no-such-folder/out.prn", "|false", "|head -c 10 >/dev/null", "/dev/full"}) {
        const auto r = runAndPrint(toChart + "{Idle 3}WE{Idle 3}WHG{Idle 3}WHP{Idle 3}O", printer);
        EXPECT_EQ(r.run.status, 0) << printer;
        ASSERT_FALSE(r.run.trace.empty()) << printer;
        EXPECT_EQ(r.run.trace.back(), "exit script-end") << printer;
        EXPECT_EQ(test::cellsOf(r.run.screen.at(3), 60, 5), " Cs= ") << printer;
        // The frame edge the laser turned red is yellow again: the print went
        // all the way through.
        for (int y = 0; y < 350; ++y) ASSERT_EQ(screenPixel(471, y), 14) << printer << " " << y;
    }
}

// The descriptors of this process beyond the standard three that any command
// it starts inherits: those open without close-on-exec.
std::set<int> inheritedDescriptors() {
    std::set<int> fds;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        const int flags = fcntl(fd, F_GETFD);
        if (fd > 2 && flags >= 0 && (flags & FD_CLOEXEC) == 0) fds.insert(fd);
    }
    return fds;
}

// The printer command gets the print on its standard input and none of the
// files the program holds open meanwhile (the trace above all): `ls` lists
// its own descriptors, which are the standard three, its own listing of
// them, and only what the test process itself passes on to every child.
TEST(Printing, ThePrinterCommandInheritsNoFileOfTheProgram) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    const std::set<int> passedOn = inheritedDescriptors();
    const auto run = runHeadless(toChart + "{Idle 3}WE{Idle 3}",
                                 {"--idle-polls", "20", "--report", "report.jsonl", "--printer",
                                  "|ls -l /proc/self/fd > fds.txt"});
    ASSERT_EQ(run.status, 0);
    std::map<int, std::string> targets;
    for (const std::string& line : test::readLines(folder.path() / "fds.txt")) {
        const size_t arrow = line.find(" -> ");
        if (arrow == std::string::npos) continue;
        const size_t name = line.rfind(' ', arrow - 1) + 1;
        targets[std::stoi(line.substr(name, arrow - name))] = line.substr(arrow + 4);
    }
    ASSERT_EQ(targets.count(0) + targets.count(1) + targets.count(2), 3u);
    EXPECT_TRUE(targets[1].ends_with("/fds.txt")) << targets[1];
    const std::regex ownListing("/proc/[0-9]+/fd");
    for (const auto& [fd, target] : targets) {
        if (fd <= 2 || passedOn.count(fd) != 0) continue;
        EXPECT_TRUE(std::regex_match(target, ownListing)) << fd << " -> " << target;
    }
}

} // namespace
} // namespace velmora
