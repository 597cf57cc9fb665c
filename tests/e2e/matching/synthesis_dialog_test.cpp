// Automatic matching (ctrl-L) through the real main loop: the refusals, the
// solution chosen by its digit and kept, Esc and the undo step, and the
// texts in the prompt area.

#include "network/match_synthesis.h"
#include "network/program_constants.h"
#include "platform/screen.h"
#include "program/program.h"
#include "support/program_run.h"
#include "ui/language.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::runHeadless;
using test::ScratchFolder;

// Past the help page, Z0 = 50 and f0 = 100: the chart screen.
const std::string toChart = " 50{Enter}100{Enter}{Idle 3}";
// Start points typed as R and X, and a reflection coefficient.
const std::string load100 = "II100{Enter}X0{Enter}{Idle 3}";
const std::string load30j40 = "II30{Enter}X-40{Enter}{Idle 3}";

struct Screen {
    std::vector<std::string> text;
    std::vector<uint8_t> pixels;
    int beeps = 0;
    int longWaits = 0; // waits of three seconds
};

Screen runToEnd(const std::string& script, const char* configuration = test::englishConfiguration) {
    ScratchFolder folder;
    folder.write("kvx.cfg", configuration);
    const auto run = runHeadless(script, {"--idle-polls", "20"});
    Screen s{run.screen, g.platform.screen.pixels};
    for (const std::string& line : run.trace) {
        s.beeps += line == "beep" ? 1 : 0;
        s.longWaits += line == "wait 3" ? 1 : 0;
    }
    return s;
}

// The chart's pixels: the screen left of the panel.
std::vector<uint8_t> chartArea(const Screen& s) {
    std::vector<uint8_t> chart;
    for (size_t y = 0; y < screenHeight; ++y)
        for (size_t x = 0; x < 472; ++x) chart.push_back(s.pixels[y * screenWidth + x]);
    return chart;
}

std::string promptRow(const Screen& s, int row) {
    return test::cellsOf(s.text.at(static_cast<size_t>(row - 1)), 60, 20);
}

// The solutions as the program's start point, Z0 and f0 give them.
MatchSolutions solutionsNow(MatchKind kind) {
    const auto& start = g.network.nodeTable[0];
    return matchSolutions(kind, {{start[node::gammaRe], start[node::gammaIm]},
                                 g.network.z0Ohm,
                                 g.network.f0MHz,
                                 g.network.lightSpeed,
                                 pi});
}

double endMagnitude() {
    const auto& end = g.network.nodeTable[2];
    return std::hypot(end[node::gammaRe], end[node::gammaIm]);
}

TEST(SynthesisDialog, RefusedBeforeAStartPointAndForALoadWithNoSolution) {
    const Screen plain = runToEnd(toChart);
    const Screen refused = runToEnd(toChart + "{Ctrl-L}{Idle 3}");
    EXPECT_EQ(refused.beeps, plain.beeps + 1);
    EXPECT_EQ(refused.pixels, plain.pixels); // no question was asked

    // The chart centre is matched already; |r| = 2 has a negative resistance.
    struct Case {
        const char* name;
        std::string start;
    };
    const Case cases[] = {{"matched", "{F9}{Idle 3}"},
                          {"negative resistance", "IC{Idle 2}2{Enter}30{Enter}{Idle 3}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Screen before = runToEnd(toChart + c.start);
        const Screen after = runToEnd(toChart + c.start + "{Ctrl-L}L{Idle 3}");
        EXPECT_EQ(after.beeps, before.beeps + 1);
        EXPECT_EQ(after.longWaits, before.longWaits + 1);
        EXPECT_EQ(after.pixels, before.pixels);
        EXPECT_EQ(g.network.elementCount, 0);
    }
}

// The digit shows its solution at once; Enter keeps it, as the element rows
// the closed form gives, and it ends on the centre. A wrong stub answer is
// asked again.
TEST(SynthesisDialog, TheSolutionShownIsKept) {
    struct Case {
        const char* keys;
        std::string load;
        MatchKind kind;
        int solution;
        int beeps; // of the dialog's own
    };
    const Case cases[] = {
        {"L{Idle 2}1", load100, MatchKind::lNetwork, 1, 0},
        {"L{Idle 2}12", load100, MatchKind::lNetwork, 2, 0},
        {"S{Idle 2}x{Idle 2}O{Idle 2}2", load30j40, MatchKind::openStub, 2, 1},
        {"S{Idle 2}C{Idle 2}1", load30j40, MatchKind::shortedStub, 1, 0},
        {"Q{Idle 2}2", load30j40, MatchKind::quarterWave, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const int before = runToEnd(toChart + c.load).beeps;
        const Screen kept =
            runToEnd(toChart + c.load + "{Ctrl-L}" + c.keys + "{Idle 2}{Enter}{Idle 3}");
        EXPECT_EQ(kept.beeps, before + c.beeps);
        ASSERT_EQ(g.network.elementCount, 2);
        const MatchSolutions all = solutionsNow(c.kind);
        ASSERT_GE(all.count, c.solution);
        const MatchSolution& s = all.solutions[static_cast<size_t>(c.solution - 1)];
        for (size_t k = 1; k <= 2; ++k) {
            const MatchElement& e = s.elements[k - 1];
            const auto& row = g.network.elementTable[k];
            EXPECT_EQ(row[field::kindCode], e.kindCode) << k;
            EXPECT_EQ(row[field::value], e.value) << k;
            EXPECT_EQ(row[field::connectionCode], e.connectionCode) << k;
            EXPECT_EQ(g.network.elementParams[k][param::impedanceParam], e.impedanceParam) << k;
        }
        EXPECT_LT(endMagnitude(), 1e-6);
    }
    // The textbook one in the list.
    const Screen textbook =
        runToEnd(toChart + load100 + "{Ctrl-L}L{Idle 2}1{Idle 2}{Enter}{Idle 3}");
    EXPECT_EQ(test::cellsOf(textbook.text.at(12), 60, 11), "C +1.59E+01");
    EXPECT_EQ(test::cellsOf(textbook.text.at(13), 60, 11), "L +7.97E-02");
}

TEST(SynthesisDialog, EscAndUndoPutTheScreenBackPixelForPixel) {
    const std::string network = toChart + load30j40 + "{F8}C10{Enter}P{Idle 2}" +
                                "{F8}L0.05{Enter}S{Idle 2}{F8}C20{Enter}S{Idle 3}";
    const Screen plain = runToEnd(network);
    ASSERT_EQ(g.network.elementCount, 3);
    const ElementTable elements = g.network.elementTable;

    const Screen shown = runToEnd(network + "{Ctrl-L}L{Idle 2}1{Idle 2}3{Idle 3}");
    EXPECT_NE(chartArea(shown), chartArea(plain)); // solution 3 on the chart
    const Screen escaped = runToEnd(network + "{Ctrl-L}L{Idle 2}1{Idle 2}3{Idle 2}{Esc}{Idle 3}");
    EXPECT_EQ(escaped.pixels, plain.pixels);
    EXPECT_EQ(g.network.elementCount, 3);
    EXPECT_EQ(g.network.elementTable, elements);

    // A digit beyond the count beeps and shows nothing: the four L-networks
    // of this load, then 5.
    const Screen waiting = runToEnd(network + "{Ctrl-L}L{Idle 3}");
    const Screen beyond = runToEnd(network + "{Ctrl-L}L{Idle 2}5{Idle 3}");
    EXPECT_EQ(promptRow(waiting, 22), "4 solutions 1-4:    ");
    EXPECT_EQ(promptRow(waiting, 23), "Enter=ok Esc=cancel ");
    EXPECT_EQ(beyond.beeps, waiting.beeps + 1);
    EXPECT_EQ(beyond.pixels, waiting.pixels);

    // A kept solution is one undo step: ctrl-Z gives the network back, its
    // arcs and its list as they were (the readout, as after every undo,
    // follows the cursor).
    runToEnd(network + "{Ctrl-L}L{Idle 2}2{Idle 2}{Enter}{Idle 3}");
    EXPECT_EQ(g.network.elementCount, 2);
    const Screen undone =
        runToEnd(network + "{Ctrl-L}L{Idle 2}2{Idle 2}{Enter}{Idle 3}{Ctrl-Z}{Idle 3}");
    EXPECT_EQ(g.network.elementCount, 3);
    EXPECT_EQ(g.network.elementTable, elements);
    EXPECT_EQ(chartArea(undone), chartArea(plain));
    for (size_t row = 12; row <= 20; ++row)
        EXPECT_EQ(undone.text.at(row), plain.text.at(row)) << row + 1;
}

// Esc ends the dialog in the stub question as in the first one: a beep, the
// prompt area given back, nothing asked again and the network unchanged.
TEST(SynthesisDialog, EscEndsEitherQuestion) {
    const std::string network = toChart + load30j40 + "{F8}C10{Enter}P{Idle 3}";
    const Screen plain = runToEnd(network);
    for (const char* keys : {"{Ctrl-L}{Esc}{Idle 3}", "{Ctrl-L}S{Idle 2}{Esc}{Idle 3}"}) {
        SCOPED_TRACE(keys);
        const Screen escaped = runToEnd(network + keys);
        EXPECT_EQ(escaped.beeps, plain.beeps + 1);
        EXPECT_EQ(escaped.pixels, plain.pixels);
        EXPECT_EQ(g.network.elementCount, 1);
    }
}

// A load on the circle r = 1 (50 + j30 ohm) or g = 1 (25 - j25 ohm) has two
// L-networks, one of them the single element that cancels its reactance or
// its susceptance: kept, it is the network's only element.
TEST(SynthesisDialog, ALoadOnAUnitCircleIsOfferedItsSingleElement) {
    struct Case {
        const char* name;
        std::string load;
        const char* single; // its digit
        const char* listed;
    };
    const Case cases[] = {
        {"r = 1", "II50{Enter}X30{Enter}{Idle 3}", "2", "C +5.31E+01 S"},
        {"g = 1", "II25{Enter}X-25{Enter}{Idle 3}", "1", "L +7.97E-02 P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Screen asked = runToEnd(toChart + c.load + "{Ctrl-L}L{Idle 3}");
        EXPECT_EQ(promptRow(asked, 22), "2 solutions 1-2:    ");
        const Screen kept =
            runToEnd(toChart + c.load + "{Ctrl-L}L{Idle 2}" + c.single + "{Idle 2}{Enter}{Idle 3}");
        EXPECT_EQ(g.network.elementCount, 1);
        EXPECT_EQ(test::cellsOf(kept.text.at(12), 60, 13), c.listed);
        EXPECT_EQ(test::cellsOf(kept.text.at(13), 60, 13), std::string(13, ' '));
        const auto& end = g.network.nodeTable[1];
        EXPECT_LT(std::hypot(end[node::gammaRe], end[node::gammaIm]), 1e-6);
    }
}

TEST(SynthesisDialog, QuestionsFitThePromptAreaInBothLanguages) {
    const char* italianConfiguration = "299.792,20,,i,32,32\r\n";
    struct Case {
        const char* configuration;
        const char* keys;
        int row;
        const char* shown;
    };
    const Case cases[] = {
        {test::englishConfiguration, "{Ctrl-L}{Idle 3}", 22, "L)net S)tub Q)uarter"},
        {test::englishConfiguration, "{Ctrl-L}S{Idle 3}", 22, "Stub O)pen C)losed  "},
        {italianConfiguration, "{Ctrl-L}{Idle 3}", 22, "L)rete S)tub Q)uarto"},
        {italianConfiguration, "{Ctrl-L}S{Idle 3}", 22, "Stub O)aperto C)orto"},
        {italianConfiguration, "{Ctrl-L}Q{Idle 2}1{Idle 3}", 22, "2 soluzioni 1-2: 1  "},
        {italianConfiguration, "{Ctrl-L}Q{Idle 3}", 23, "Invio=ok Esc=annulla"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const Screen s = runToEnd(toChart + load100 + c.keys, c.configuration);
        EXPECT_EQ(promptRow(s, c.row), c.shown);
    }
    for (const char* language : {"E", "I"}) {
        test::ScriptedProgram program;
        g.ui.language = language;
        loadLanguageTexts();
        const LanguageTexts& t = g.ui.texts;
        for (const std::string* text :
             {&t.textMatchKindPrompt, &t.textMatchStubPrompt, &t.textMatchKeys, &t.textMatchNone})
            EXPECT_LE(text->size(), 20U) << *text;
        // The count leaves room for the number shown after it.
        EXPECT_LE(filledText(t.textMatchCount, {"4", "4"}).size(), 18U) << language;
    }
}

} // namespace
} // namespace velmora
