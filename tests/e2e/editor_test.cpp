// The element editor and the schematic through the real main loop: what a
// user sees after F8 and "=".

#include "platform/screen.h"
#include "program/program.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using test::runHeadless;
using test::ScratchFolder;

// Past the help page, Z0 = 50 and f0 = 100: the chart screen.
const std::string toChart = " 50{Enter}100{Enter}{Idle 3}";

struct Screen {
    std::vector<std::string> text;
    std::vector<uint8_t> pixels;
    std::vector<std::string> trace;
};

Screen runToEnd(const std::string& script) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    const auto run = runHeadless(script, {"--idle-polls", "20"});
    return {run.screen, g.platform.screen.pixels, run.trace};
}

int beeps(const Screen& s) {
    int n = 0;
    for (const std::string& line : s.trace) n += line == "beep" ? 1 : 0;
    return n;
}

TEST(EditorEndToEnd, F8BeforeAStartPointOnlyBeeps) {
    const Screen plain = runToEnd(toChart);
    const Screen refused = runToEnd(toChart + "{F8}{Idle 3}Z");
    EXPECT_EQ(beeps(refused), beeps(plain) + 1);
    EXPECT_EQ(refused.pixels, plain.pixels); // no question, no element
    EXPECT_EQ(g.network.elementCount, 0);
}

TEST(EditorEndToEnd, SchematicLeavesTheScreenAsItWas) {
    const Screen plain = runToEnd(toChart);
    const Screen shown = runToEnd(toChart + "=");
    EXPECT_EQ(shown.pixels[static_cast<size_t>(139 * screenWidth + 235)], 15); // the top rail
    const Screen left = runToEnd(toChart + "=w");
    EXPECT_EQ(left.pixels, plain.pixels);
    EXPECT_EQ(left.text, plain.text);
}

// A function key pressed while the schematic waits is served only after the
// schematic is left: the x leaves it, and the help page then waits for its
// key. Served at once, the help would have taken the x and the schematic
// would still be waiting.
TEST(EditorEndToEnd, FunctionKeysWaitUntilTheSchematicIsLeft) {
    const Screen s = runToEnd(toChart + "={F4}{Idle 3}x");
    EXPECT_NE(s.text.at(23).find("press a key to exit"), std::string::npos) << s.text.at(23);
}

TEST(EditorEndToEnd, BuildsANetworkAndShowsItInTheListAndTheSchematic) {
    const std::string network = toChart + "{Left*40}{Idle 2}{F9}{Idle 2}"
                                          "{F8}Z100{Enter}50{Enter}S{Idle 2}"
                                          "{F8}T0.25{Enter}75{Enter}.66{Enter}{Enter}3{Idle 2}"
                                          "{F8}C4.99{Enter}P{Idle 2}";
    const int startUpBeeps = beeps(runToEnd(toChart));
    const Screen built = runToEnd(network);
    EXPECT_EQ(g.network.elementCount, 3);
    EXPECT_EQ(test::cellsOf(built.text.at(12), 60, 17), "Z +1.00E+02 S A-Z");
    EXPECT_EQ(test::cellsOf(built.text.at(13), 60, 17), "T +2.50E-01 3 S-X");
    EXPECT_EQ(test::cellsOf(built.text.at(14), 60, 17), "C +5.00E+00 P D-C");
    EXPECT_EQ(test::cellsOf(built.text.at(20), 79, 1), "*");
    EXPECT_EQ(beeps(built), startUpBeeps); // none of its own
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(g.network.nodeTable[static_cast<size_t>(k)][node::drawn], 1);

    // F6 twice selects element 2, which F8 then replaces.
    const Screen replaced = runToEnd(network + "{F6}{Idle 2}{F6}{Idle 2}{F8}L1{Enter}S{Idle 2}");
    EXPECT_EQ(g.network.elementCount, 3);
    EXPECT_EQ(test::cellsOf(replaced.text.at(13), 60, 17), "L +1.00E+00 S S-X");
    EXPECT_EQ(test::cellsOf(replaced.text.at(13), 79, 1), " ");
    EXPECT_EQ(test::cellsOf(replaced.text.at(20), 79, 1), "*");
    // The L's impedance parameter is the last answer to that question, the
    // line impedance of the T.
    EXPECT_EQ(g.network.elementParams[2][param::impedanceParam], 75);

    // The schematic: a series box in slot 1, a shunt open stub in slot 2 and
    // a shunt capacitor in slot 3, empty slots after them.
    const Screen schematic = runToEnd(network + "=");
    auto pixel = [&](int x, int y) {
        return schematic.pixels[static_cast<size_t>(y * screenWidth + x)];
    };
    EXPECT_EQ(pixel(20 + 27, 129 + 7), 15);
    EXPECT_EQ(pixel(74 + 48, 129 + 42), 15);
    EXPECT_EQ(pixel(128 + 17, 129 + 43), 15);
    EXPECT_EQ(pixel(182 + 27, 139), 15);
    EXPECT_EQ(pixel(20 + 27, 139), 0);
}

} // namespace
} // namespace velmora
