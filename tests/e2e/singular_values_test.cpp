// Singular element values and loads beyond the arithmetic through the whole
// program: the readout and the title show the open or the short circuit the
// circuit is, and nothing that is no number reaches the state or a saved
// network.

#include "program/program.h"
#include "support/file_lines.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace velmora {
namespace {

struct Row {
    int row;
    const char* text; // from column 60
};

std::string lastTitle(const test::RunResult& run) {
    std::string title;
    for (const std::string& line : run.trace)
        if (line.rfind("title ", 0) == 0) title = line.substr(6);
    return title;
}

void expectNoNaNInState() {
    for (size_t k = 0; k <= 8; ++k)
        EXPECT_FALSE(std::isnan(g.network.nodeTable[k][node::gammaRe]) ||
                     std::isnan(g.network.nodeTable[k][node::gammaIm]))
            << "node " << k;
    for (const double v : g.network.arcPixels[0]) EXPECT_FALSE(std::isnan(v));
    EXPECT_FALSE(std::isnan(g.chart.cursorGammaRe) || std::isnan(g.chart.cursorGammaIm));
}

// F6 shows the element's output, P the rectangular Γ rows.
TEST(SingularValuesEndToEnd, TheReadoutAndTheTitleShowTheOpenOrTheShortCircuit) {
    struct Case {
        const char* keys; // after Z0 50 and f0 100
        std::vector<Row> rows;
        const char* title;
    };
    const std::vector<Case> cases{
        {"{F9}{F8}C0{Enter}S{F6}P",
         {{3, " R = +1.0000E+23 "},
          {4, " X = +0.0000E+00 "},
          {8, "Rer= +1.0000E+00 "},
          {9, "Imr= +0.0000E+00 "},
          {11, "SWR= +1.0000E+25 "}},
         "VELMORA - end R inf X 0.00 ohm, SWR inf at 100 MHz"},
        // Whatever came before: a series L first.
        {"{F9}{F8}L0.05{Enter}S{F8}C0{Enter}S{F6}{F6}P",
         {{3, " R = +1.0000E+23 "}, {8, "Rer= +1.0000E+00 "}, {9, "Imr= +0.0000E+00 "}},
         "VELMORA - end R inf X 0.00 ohm, SWR inf at 100 MHz"},
        {"{F9}{F8}L0{Enter}P{F6}P",
         {{3, " R = +0.0000E+00 "},
          {6, " G = +1.0000E+23 "},
          {8, "Rer= -1.0000E+00 "},
          {9, "Imr= +0.0000E+00 "}},
         "VELMORA - end R 0.00 X 0.00 ohm, SWR inf at 100 MHz"},
        // A typed load too large for the arithmetic is the open it stands for.
        {"II1e300{Enter}X0{Enter}",
         {{3, " R = +1.0000E+23 "}, {22, "  R= %+1.0000E+30"}, {11, "SWR= +1.0000E+25 "}},
         "VELMORA - end R inf X 0.00 ohm, SWR inf at 100 MHz"},
        {"IA1e300{Enter}B0{Enter}",
         {{6, " G = +1.0000E+23 "}, {8, "|r|= +1.0000E+00 "}},
         "VELMORA - end R 0.00 X 0.00 ohm, SWR inf at 100 MHz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::ScratchFolder folder;
        folder.write("kvx.cfg", test::englishConfiguration);
        const auto run =
            test::runHeadless(std::string(" 50{Enter}100{Enter}") + c.keys, {"--idle-polls", "20"});
        ASSERT_EQ(run.screen.size(), 25u);
        for (const Row& r : c.rows) {
            const std::string text(r.text);
            EXPECT_EQ(test::cellsOf(run.screen[static_cast<size_t>(r.row - 1)], 60,
                                    static_cast<int>(text.size())),
                      text)
                << "row " << r.row;
        }
        EXPECT_EQ(lastTitle(run), c.title);
        expectNoNaNInState();
    }
}

// A line of impedance 0 (typed as "e") shown with F6, then a start load of
// 1e300 ohm: the start point saved is the open circuit, not a NaN.
TEST(SingularValuesEndToEnd, ASavedNetworkHoldsNoNaN) {
    test::ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    const auto run = test::runHeadless(" 5{Enter}1{Enter}II{Enter}X{Enter}{F8}T9{Enter}e{Enter}"
                                       "2{Enter}{F6}{F6}{F6}{Enter}2II1e300{Enter}L{Enter}"
                                       "{Ctrl-S}1{Enter}",
                                       {"--idle-polls", "20"});
    ASSERT_EQ(run.status, 0);
    expectNoNaNInState();
    const std::string saved = folder.read("1.kvx");
    EXPECT_EQ(saved.find("NAN"), std::string::npos);
    const std::vector<std::string> lines = test::linesOf(saved);
    ASSERT_GE(lines.size(), 21u);
    EXPECT_EQ(lines[16], " 1 "); // Γ of the start point: the open circuit
    EXPECT_EQ(lines[17], " 0 ");
}

} // namespace
} // namespace velmora
