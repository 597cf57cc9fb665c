// The pointer through the real main loop: a click or a drag in the chart
// leaves the screen exactly as the cursor keys that go the same way, the
// wheel over an element's list line as its regulation keys, and anywhere
// else, or outside the main loop, the pointer changes nothing.

#include "platform/screen.h"
#include "program/program.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::runHeadless;
using test::ScratchFolder;

// Past the help page, Z0 = 50 and f0 = 100: the chart, with the cursor at
// screen pixel (235, 174).
const std::string toChart = " 50{Enter}100{Enter}{Idle 3}";

// Eight series Z elements with different values and reactances, so that a
// regulation key that reaches the wrong element shows.
std::string eightElements() {
    std::string s = toChart + "{F9}";
    for (int k = 1; k <= 8; ++k)
        s += "{F8}Z" + std::to_string(10 * k) + "{Enter}" + std::to_string(3 * k) + "{Enter}S";
    return s + "{Idle 3}";
}

struct Outcome {
    std::vector<std::string> text;
    std::vector<uint8_t> pixels;
    std::array<double, 8> values{};
    std::array<double, 8> reactances{};
    double cursorX = 0;
    double cursorY = 0;
};

Outcome runToEnd(const std::string& script) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    const auto run = runHeadless(script, {"--idle-polls", "20"});
    EXPECT_EQ(run.status, 0) << script;
    Outcome o{run.screen, g.platform.screen.pixels, {}, {}, g.chart.cursorX, g.chart.cursorY};
    for (size_t k = 1; k <= 8; ++k) {
        o.values[k - 1] = g.network.elementTable[k][field::value];
        o.reactances[k - 1] = g.network.elementParams[k][param::impedanceParam];
    }
    return o;
}

// Same screen, pixel for pixel and cell for cell, and the same network.
void expectSame(const Outcome& got, const Outcome& want, const std::string& what) {
    EXPECT_EQ(got.text, want.text) << what;
    size_t differing = 0;
    for (size_t i = 0; i < got.pixels.size() && i < want.pixels.size(); ++i)
        differing += got.pixels[i] != want.pixels[i] ? 1u : 0u;
    EXPECT_EQ(differing, 0u) << what << ": pixels differ";
    EXPECT_EQ(got.values, want.values) << what;
    EXPECT_EQ(got.reactances, want.reactances) << what;
    EXPECT_EQ(got.cursorX, want.cursorX) << what;
    EXPECT_EQ(got.cursorY, want.cursorY) << what;
}

TEST(Pointer, ClickAndDragLeaveTheScreenAsTheCursorKeysDo) {
    struct Case {
        const char* pointer;
        const char* keys;
    };
    const Case cases[] = {
        {"{Click 300 100}", "{Right*65}{Up*74}"},
        {"{Click 10 340}", "{Left*225}{Down*166}"},
        // In the chart's frame but past the cursor's box: the keys stop at
        // its edge (chart x 466, y 345), and so does the pointer.
        {"{Click 470 348}", "{Right*300}{Down*300}"},
        {"{Drag 300 100 200 250}", "{Left*35}{Down*76}"},
        // A drag that goes on beyond the chart stops at its edge.
        {"{Drag 300 100 600 20}", "{Right*300}{Up*154}"},
    };
    const Outcome start = runToEnd(toChart);
    for (const Case& c : cases) {
        const Outcome clicked = runToEnd(toChart + c.pointer);
        expectSame(clicked, runToEnd(toChart + c.keys), c.pointer);
        EXPECT_NE(clicked.text.at(2), start.text.at(2)) << c.pointer << ": no readout";
    }
    // Two clicks in a row, the second from where the first left the cursor,
    // and a click after cursor keys, before their readout came.
    expectSame(runToEnd(toChart + "{Click 300 100}{Click 100 300}"),
               runToEnd(toChart + "{Left*135}{Down*126}"), "two clicks");
    expectSame(runToEnd(toChart + "{Right*5}{Click 300 100}"),
               runToEnd(toChart + "{Right*65}{Up*74}"), "keys then click");
}

TEST(Pointer, WheelOverEachListLineIsThatElementsRegulationKey) {
    // Element k gets k turns, so that the lines cannot be swapped unseen;
    // the wheel is turned at either end of the line, the key legend included.
    const char* raiseKeys = "ASDFGHJK";
    const char* lowerKeys = "ZXCVBNM,";
    const char* raiseParamKeys = "asdfghjk";
    const char* lowerParamKeys = "zxcvbnm;";
    const struct {
        const char* token;
        const char* keys;
    } wheels[] = {
        {"WheelUp", raiseKeys},
        {"WheelDown", lowerKeys},
        {"ShiftWheelUp", raiseParamKeys},
        {"ShiftWheelDown", lowerParamKeys},
    };
    const Outcome before = runToEnd(eightElements());
    for (const auto& wheel : wheels) {
        std::string turned;
        std::string typed;
        for (int k = 1; k <= 8; ++k) {
            const int y = (11 + k) * 14 + (k % 2 == 0 ? 0 : 13); // text row 12 + k
            const int x = k % 2 == 0 ? 472 : 639;
            for (int turn = 0; turn < k; ++turn) {
                turned += "{" + std::string(wheel.token) + " " + std::to_string(x) + " " +
                          std::to_string(y) + "}";
                typed += wheel.keys[k - 1];
            }
        }
        const Outcome got = runToEnd(eightElements() + turned);
        expectSame(got, runToEnd(eightElements() + typed), wheel.token);
        EXPECT_NE(got.values == before.values, got.reactances == before.reactances)
            << wheel.token << ": the value or the reactance moves, not both";
    }
}

TEST(Pointer, ElsewhereThePointerChangesNothing) {
    const char* nowhere[] = {
        "{Click 472 100}",        // the readout panel
        "{Click 471 100}",        // the chart's frame
        "{Click 0 0}",            // its corner
        "{Drag 600 100 300 100}", // a drag that starts outside the chart
        "{WheelUp 500 167}",      // the list's header row, just above element 1
        "{WheelDown 500 280}",    // the row below element 8
        "{WheelUp 600 20}",       // the readout rows
        "{WheelUp 471 175}",      // element 1's row, left of its line
        "{ShiftWheelDown 300 175}",
    };
    const Outcome plain = runToEnd(eightElements());
    for (const char* token : nowhere) expectSame(runToEnd(eightElements() + token), plain, token);
}

// In a question, a page over the chart or a run, pointer events are dropped
// and never come back once the main loop polls again: each script ends as
// the same script without them.
TEST(Pointer, OutsideTheMainLoopThePointerIsDropped) {
    const std::string mouse = "{Click 300 100}{Drag 100 100 50 50}{WheelUp 500 175}";
    const struct {
        const char* where;
        std::string before;
        std::string after;
    } places[] = {
        {"element question", "{F6}{F8}", "Z5{Enter}7{Enter}S"}, // replaces element 1
        {"start point question", "I", "I20{Enter}X10{Enter}"},
        {"confirmation", "q", "n"},
        {"help page", "{F4}", "x"},
        {"calculator", "$", "$"},
        {"schematic", "=", "x"},
        {"listing", "U", "x"},
        {"sweep", "!90{Enter}110{Enter}1{Enter}", ""},
    };
    for (const auto& place : places) {
        const std::string base = eightElements() + place.before;
        expectSame(runToEnd(base + mouse + place.after), runToEnd(base + place.after), place.where);
    }
}

} // namespace
} // namespace velmora
