// The cursor through the whole program: a held arrow key runs it to the
// edge of the chart, and the readout follows.

#include "support/program_run.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Through the whole program: a held arrow key runs the cursor to the edge of
// the chart and the readout, brought up to date once the run ends, shows it.
TEST(CursorInTheMainLoop, HeldArrowStopsAtTheEdgeAndTheReadoutFollows) {
    struct Case {
        const char* keys;
        int row;
        const char* shown;
    };
    const std::vector<Case> cases{
        {"{Right*240}", 3, " R = +1.0000E+23"}, {"{Right*240}", 11, "SWR= +1.0000E+25"},
        {"{Left*240}", 3, " R = +0.0000E+00"},  {"{Left*240}", 6, " G = +1.0000E+23"},
        {"{Up*200}", 4, " X = +5.0000E+01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::ScratchFolder folder;
        folder.write("kvx.cfg", test::englishConfiguration);
        const test::RunResult run =
            test::runHeadless(std::string("{Enter}50{Enter}1{Enter}") + c.keys);
        ASSERT_EQ(run.status, 0);
        ASSERT_EQ(run.screen.size(), 25U);
        EXPECT_NE(run.screen[static_cast<size_t>(c.row - 1)].find(c.shown), std::string::npos)
            << run.screen[static_cast<size_t>(c.row - 1)];
    }
}

} // namespace
} // namespace velmora
