// The quality factor as a user gives it: ctrl-Q on an element selected with
// F6 or at the cursor for every L and C and the session, the answers it
// takes and refuses, the Q the editor gives new elements, and the undo.

#include "program/program.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::runHeadless;
using test::ScratchFolder;

const std::string toChart = " 50{Enter}100{Enter}{Idle 3}";
// A start point, then L series, C parallel and Z series.
const std::string network = toChart + "{Left*40}{Idle 2}{F9}{Idle 2}"
                                      "{F8}L.1{Enter}S{Idle 2}"
                                      "{F8}C20{Enter}P{Idle 2}"
                                      "{F8}Z50{Enter}10{Enter}S{Idle 2}";

struct Outcome {
    std::vector<std::string> screen;
    long beeps = 0;
    std::vector<double> q; // spare3 of elements 1..elementCount
    double sessionL = 0;
    double sessionC = 0;
};

Outcome run(const std::string& keys, const char* configuration = test::englishConfiguration) {
    ScratchFolder folder;
    folder.write("kvx.cfg", configuration);
    const auto result = runHeadless(keys, {"--idle-polls", "20"});
    Outcome o;
    o.screen = result.screen;
    o.beeps = std::count(result.trace.begin(), result.trace.end(), "beep");
    for (int k = 1; k <= static_cast<int>(g.network.elementCount); ++k)
        o.q.push_back(g.network.elementTable[static_cast<size_t>(k)][field::spare3]);
    o.sessionL = g.network.newInductorQuality;
    o.sessionC = g.network.newCapacitorQuality;
    return o;
}

std::string promptRow(const Outcome& o, int row) {
    return test::cellsOf(o.screen.at(static_cast<size_t>(row - 1)), 60, 20);
}

const std::string selectFirst = "{F6}{Idle 2}";
const std::string selectThird = "{F6}{Idle 2}{F6}{Idle 2}{F6}{Idle 2}";

TEST(QualityDialog, AnElementsAnswers) {
    const Outcome plain = run(network);
    struct Case {
        const char* name;
        std::string keys;
        std::vector<double> q;
        long beeps;
    };
    const std::string forty = selectFirst + "{Ctrl-Q}40{Enter}{Idle 2}";
    const std::vector<Case> cases{
        {"a Q", forty, {40, 0, 0}, 0},
        {"the C", selectFirst + "{F6}{Idle 2}{Ctrl-Q}1.5E2{Enter}", {0, 150, 0}, 0},
        {"empty is ideal", forty + selectFirst + "{Ctrl-Q}{Enter}", {0, 0, 0}, 0},
        {"0 is ideal", forty + selectFirst + "{Ctrl-Q}0{Enter}", {0, 0, 0}, 0},
        {"negative asked again", selectFirst + "{Ctrl-Q}-5{Enter}25{Enter}", {25, 0, 0}, 1},
        {"a Z has none", selectThird + "{Ctrl-Q}", {0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        const Outcome o = run(network + c.keys + "{Idle 2}");
        EXPECT_EQ(o.q, c.q) << c.name;
        EXPECT_EQ(o.beeps - plain.beeps, c.beeps) << c.name;
        // The prompt area is as it was, the Q not in the panel row.
        EXPECT_EQ(promptRow(o, 22), promptRow(plain, 22)) << c.name;
        EXPECT_EQ(promptRow(o, 23), promptRow(plain, 23)) << c.name;
        EXPECT_EQ(test::cellsOf(o.screen.at(12), 60, 13), "L +1.00E-01 S") << c.name;
    }
}

TEST(QualityDialog, TheQuestionsInBothLanguages) {
    struct Case {
        const char* configuration;
        std::string keys;
        const char* title;
        const char* label;
    };
    const Case cases[] = {
        {test::englishConfiguration, selectFirst + "{Ctrl-Q}", "Q factor  (0=ideal) ", "Q="},
        {"299.792,20,,i,32,32\r\n", selectFirst + "{Ctrl-Q}", "Fattore Q (0=ideale)", "Q="},
        {test::englishConfiguration, "{Ctrl-Q}", "Q factor  (0=ideal) ", "QL="},
        {test::englishConfiguration, "{Ctrl-Q}7{Enter}", "Q factor  (0=ideal) ", "QC="},
    };
    for (const Case& c : cases) {
        const Outcome o = run(network + c.keys, c.configuration);
        EXPECT_EQ(promptRow(o, 22), c.title) << c.keys;
        // The entry's block cursor just after the label.
        const std::string asked = std::string(c.label) + "\xE2\x96\xA0";
        EXPECT_EQ(promptRow(o, 23).substr(0, asked.size()), asked) << c.keys;
    }
}

TEST(QualityDialog, AtTheCursorEveryLAndCAndTheNewOnes) {
    const long before = run(network).beeps;
    const Outcome set = run(network + "{Ctrl-Q}30{Enter}60{Enter}{Idle 2}");
    EXPECT_EQ(set.q, (std::vector<double>{30, 60, 0}));
    EXPECT_EQ(set.sessionL, 30);
    EXPECT_EQ(set.sessionC, 60);
    EXPECT_EQ(set.beeps, before);
    // Empty answers change nothing; a negative one is asked again.
    const Outcome kept =
        run(network + "{Ctrl-Q}30{Enter}60{Enter}{Idle 2}{Ctrl-Q}{Enter}-1{Enter}0{Enter}");
    EXPECT_EQ(kept.q, (std::vector<double>{30, 0, 0}));
    EXPECT_EQ(kept.sessionL, 30);
    EXPECT_EQ(kept.sessionC, 0);
    EXPECT_EQ(kept.beeps, before + 1);
    // New elements get the session's Q, a Z none.
    const Outcome added = run(network + "{Ctrl-Q}30{Enter}60{Enter}{Idle 2}"
                                        "{F8}C5{Enter}S{Idle 2}{F8}Z5{Enter}{Enter}P{Idle 2}"
                                        "{F8}L1{Enter}P{Idle 2}");
    EXPECT_EQ(added.q, (std::vector<double>{30, 60, 0, 60, 0, 30}));
}

// The editor gives an L or C that replaces one of its kind that one's Q, any
// other the session's; a Z over a lossy L takes no Q over. A restart keeps
// the session's Q.
TEST(QualityDialog, TheEditorAndTheRestart) {
    const std::string lossy =
        network + "{Ctrl-Q}30{Enter}60{Enter}{Idle 2}" + selectFirst + "{Ctrl-Q}45{Enter}{Idle 2}";
    struct Case {
        const char* name;
        std::string keys;
        std::vector<double> q;
    };
    const std::vector<Case> cases{
        {"L over L", selectFirst + "{F8}L.2{Enter}P{Idle 2}", {45, 60, 0}},
        {"C over L", selectFirst + "{F8}C3{Enter}S{Idle 2}", {60, 60, 0}},
        {"Z over L", selectFirst + "{F8}Z3{Enter}{Enter}S{Idle 2}", {0, 60, 0}},
        {"L over Z", selectThird + "{F8}L.3{Enter}S{Idle 2}", {45, 60, 30}},
        {"restart",
         "rY{Idle 2}50{Enter}100{Enter}{Idle 2}{F9}{Idle 2}{F8}L.1{Enter}S{Idle 2}",
         {30}},
    };
    for (const Case& c : cases) EXPECT_EQ(run(lossy + c.keys).q, c.q) << c.name;
}

// A change of Q is one undo step, for an element and at the cursor alike;
// the session's Q is no part of the network and stays.
TEST(QualityDialog, AChangeIsOneUndoStep) {
    const Outcome element = run(network + selectFirst + "{Ctrl-Q}40{Enter}{Idle 2}{Ctrl-Z}");
    EXPECT_EQ(element.q, (std::vector<double>{0, 0, 0}));
    const Outcome cursor = run(network + "{Ctrl-Q}30{Enter}60{Enter}{Idle 2}{Ctrl-Z}{Idle 2}");
    EXPECT_EQ(cursor.q, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(cursor.sessionL, 30);
    const Outcome redone =
        run(network + "{Ctrl-Q}30{Enter}60{Enter}{Idle 2}{Ctrl-Z}{Idle 2}{Ctrl-Y}{Idle 2}");
    EXPECT_EQ(redone.q, (std::vector<double>{30, 60, 0}));
    // An answer that changes nothing makes no step: the undo takes the Z.
    const Outcome same = run(network + "{Ctrl-Q}{Enter}0{Enter}{Idle 2}{Ctrl-Z}{Idle 2}");
    EXPECT_EQ(same.q, (std::vector<double>{0, 0}));
}

} // namespace
} // namespace velmora
