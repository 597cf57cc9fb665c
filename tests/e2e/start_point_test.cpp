// The start point through the real main loop: F9 at the cursor, the I dialog
// and F5 with a start point that follows f0.

#include "program/program.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// Text expected on the final screen. `row` counts from 1, and as many cells are compared as `text`
// has characters, so its trailing spaces count too.
struct Shown {
    int row;
    int column;
    const char* text;
};

TEST(StartPointEndToEnd, KeysSetTheStartPointAndTheScreenShowsIt) {
    struct Case {
        const char* script; // after Z0 50 and f0 10
        std::vector<Shown> shown;
    };
    // In the last case F5 moves f0 from 10 to 20 MHz while R and C stay as typed: X = -1/(2π · 20
    // MHz · 100 pF) = -79.577, where 10 MHz would give twice that.
    const std::vector<Case> cases{
        {"{F9}",
         {{22, 60, "|r|= +0.000000E+00  "}, {23, 60, "phi=   +0.0000      "}, {21, 79, "*"}}},
        {"IC0.5{Enter}90{Enter}",
         {{22, 60, "|r|= +5.0000E-01    "}, {23, 60, "phi=  +90.00        "}}},
        {"II50{Enter}C100{Enter}{F5}20{Enter}",
         {{2, 60, "f0(MHz)=20 "},
          {4, 60, " X = -7.9577E+01"},
          {22, 60, "  R= +5.0000E+01    "},
          {23, 60, "  C= +1.0000E+02    "},
          {21, 79, "*"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        test::ScratchFolder folder;
        // Without a configuration the program would ask for the language first and take the
        // script's opening keys as the answer.
        folder.write("kvx.cfg", test::englishConfiguration);
        const auto run = test::runHeadless(std::string(" 50{Enter}10{Enter}") + c.script);
        // Stops here on a short screen, since the rows are indexed below.
        ASSERT_EQ(run.screen.size(), 25u);
        EXPECT_EQ(run.trace.back(), "exit script-end");
        for (const Shown& s : c.shown) {
            const std::string text(s.text);
            EXPECT_EQ(test::cellsOf(run.screen[static_cast<size_t>(s.row - 1)], s.column,
                                    static_cast<int>(text.size())),
                      text)
                << "row " << s.row;
        }
        EXPECT_EQ(g.network.nodeTable[0][node::drawn], 1);
    }
}

} // namespace
} // namespace velmora
