// ctrl-O on a network of lossy parts, through the real main loop: a network
// file whose L and C have a Q (in their rows' spare3) is optimised for its
// loss, the result shows the worst SWR and the worst loss (in the place of
// the Bode-Fano limit, which bounds lossless networks), and the report's
// optimize line has the loss before and after.

#include "e2e/matching/optimise_run.h"
#include "support/file_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace velmora {
namespace {

using test::cellsOf;
using test::runHeadless;
using test::ScratchFolder;

// A 12 - j30 ohm antenna behind an L-network: saved as 1.kvx, then its two
// elements given Q 30 in their spare3 lines (62 + 6k + 3).
void writeLossyNetwork(ScratchFolder& folder) {
    runHeadless(test::toChart + "II12{Enter}X-30{Enter}{F8}C30{Enter}P{F8}L0.05{Enter}S"
                                "{Ctrl-S}1{Enter}",
                {"--idle-polls", "5"});
    std::ifstream in(folder.path() / "1.kvx", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines = test::linesOf(text.str());
    ASSERT_GT(lines.size(), 74u);
    for (const size_t k : {1u, 2u}) lines[62 + 6 * k + 3 - 1] = "30";
    std::ofstream out(folder.path() / "1.kvx", std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << "\r\n";
}

TEST(OptimiseLoss, ALossyNetworkShowsAndReportsItsWorstLoss) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    writeLossyNetwork(folder);
    const std::vector<std::string> options{"--idle-polls", "5", "--report", "report.jsonl",
                                           "1.kvx"};
    const std::string optimise = " {Ctrl-O}90{Enter}110{Enter}";
    const test::RunResult shown = runHeadless(optimise, options);
    runHeadless(optimise + "x", options); // a key ends the dialog: its report

    const std::vector<std::string> report = test::readLines(folder.path() / "report.jsonl");
    ASSERT_EQ(report.size(), 1u);
    const nlohmann::json line = nlohmann::json::parse(report[0]);
    ASSERT_EQ(line["kind"], "optimize");
    const double before = line["before"]["worstLossDb"].get<double>();
    const double after = line["after"]["worstLossDb"].get<double>();
    EXPECT_LT(after, before);
    EXPECT_LE(after, line["after"]["meanLossDb"].get<double>() * 10); // a number, both

    std::array<char, 32> loss{};
    std::snprintf(loss.data(), loss.size(), "band loss  %.2f dB", after);
    std::string row = loss.data();
    row.resize(20, ' ');
    EXPECT_EQ(cellsOf(shown.screen.at(21), 60, 11), "band SWR   ");
    EXPECT_EQ(cellsOf(shown.screen.at(22), 60, 20), row);
}

} // namespace
} // namespace velmora
