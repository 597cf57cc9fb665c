// The window title through the whole program, read from the trace's "title"
// lines: the end point after every evaluation, a load and a restart, a run's
// summary standing until the next evaluation with none of the run's own steps
// shown, and the number forms, in English and Italian.

#include "support/program_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace velmora {
namespace {

using Z = std::complex<double>;

struct Language {
    const char* name;
    const char* configuration;
    const char* endPoint; // R, X, SWR, f0
    const char* openEnd;  // f0: the end point is the open circuit
    const char* sweep;    // how a sweep's summary begins
    const char* monteCarlo;
};

const Language languages[] = {
    {"English", "299.792,20,,e,32,32\r\n", "VELMORA - end R %.2f X %.2f ohm, SWR %.2f at %s MHz",
     "VELMORA - end R inf X 0.00 ohm, SWR inf at %s MHz",
     "VELMORA - Sweep 50..200 MHz: 16 steps, best SWR ",
     "VELMORA - Monte Carlo: 20 trials, yield "},
    {"Italian", "299.792,20,,i,32,32\r\n", "VELMORA - fine R %.2f X %.2f ohm, ROS %.2f a %s MHz",
     "VELMORA - fine R inf X 0.00 ohm, ROS inf a %s MHz",
     "VELMORA - Sweep 50..200 MHz: 16 passi, miglior ROS ",
     "VELMORA - Monte Carlo: 20 prove, resa "},
};

const std::string toChart = " 50{Enter}100{Enter}";

// The title of an end point of impedance z at Z0 = 50, computed here from
// the circuit, not from the program's reflection coefficients.
std::string endTitle(const Language& language, Z z, const char* f0) {
    const double swr = [&] {
        const double r = std::abs((z - 50.0) / (z + 50.0));
        return (1 + r) / (1 - r);
    }();
    char text[160];
    std::snprintf(text, sizeof text, language.endPoint, z.real(), z.imag(), swr, f0);
    return text;
}

double omega(double fMHz) {
    return 2 * std::numbers::pi * fMHz * 1e6;
}

// The textbook match of a 100 ohm load: a shunt C of 15.92 pF, then a
// series L of 0.07958 uH.
Z shuntC(Z load, double fMHz) {
    return 1.0 / (1.0 / load + Z(0, omega(fMHz) * 15.92e-12));
}
Z textbook(double fMHz) {
    return shuntC(100, fMHz) + Z(0, omega(fMHz) * 0.07958e-6);
}

std::vector<std::string> titles(const test::RunResult& run) {
    std::vector<std::string> lines;
    for (const std::string& line : run.trace)
        if (line.rfind("title ", 0) == 0) lines.push_back(line.substr(6));
    return lines;
}

test::RunResult runIn(const Language& language, const std::string& keys) {
    test::ScratchFolder folder;
    folder.write("kvx.cfg", language.configuration);
    return test::runHeadless(keys, {"--idle-polls", "20"});
}

// A start point, two elements, f0 up by 1 MHz, the network saved, a restart
// (the name alone), the network loaded back at its f0, and a series C of
// 0 pF, whose infinite reactance leaves the open circuit.
TEST(WindowTitle, FollowsEveryEvaluationALoadAndARestart) {
    for (const Language& language : languages) {
        const auto run =
            runIn(language, toChart + "II100{Enter}X0{Enter}" +
                                "{F8}C15.92{Enter}P{F8}L0.07958{Enter}S+" + "{Ctrl-S}1{Enter}rY" +
                                toChart + "{Ctrl-R}1{Enter}" + "{F8}C0{Enter}S");
        ASSERT_EQ(run.status, 0) << language.name;
        char openEnd[80];
        std::snprintf(openEnd, sizeof openEnd, language.openEnd, "101");
        const std::vector<std::string> expected{
            endTitle(language, 100, "100"),
            endTitle(language, shuntC(100, 100), "100"),
            endTitle(language, textbook(100), "100"),
            endTitle(language, textbook(101), "101"),
            "VELMORA",
            endTitle(language, textbook(101), "101"),
            openEnd,
        };
        EXPECT_EQ(titles(run), expected) << language.name;

        // The name alone comes at the restart, before Z0 is asked.
        const auto asking = runIn(language, toChart + "II100{Enter}X0{Enter}rY");
        EXPECT_EQ(titles(asking), (std::vector<std::string>{expected[0], "VELMORA"}))
            << language.name;
    }
}

// A series L of 0.05 uH from the chart centre; a sweep of 16 frequencies, a
// burst of three raises of the L (one evaluation, one title), a Monte Carlo
// run of 20 trials.
TEST(WindowTitle, ARunsSummaryStandsUntilTheNextEvaluation) {
    for (const Language& language : languages) {
        const auto run = runIn(
            language, toChart + "{F9}{F8}L0.05{Enter}S!50{Enter}200{Enter}10{Enter}{Idle 20}" +
                          "{A*3}{F10}0{Enter}0{Enter}10{Enter}0{Enter}0{Enter}20{Enter}");
        ASSERT_EQ(run.status, 0) << language.name;
        const std::vector<std::string> shown = titles(run);
        ASSERT_EQ(shown.size(), 5u) << language.name << ": " << testing::PrintToString(shown);
        EXPECT_EQ(shown[0], endTitle(language, 50, "100"));
        EXPECT_EQ(shown[1], endTitle(language, Z(50, omega(100) * 0.05e-6), "100"));
        EXPECT_EQ(shown[2].rfind(language.sweep, 0), 0u) << shown[2];
        EXPECT_EQ(shown[3],
                  endTitle(language, Z(50, omega(100) * 0.05e-6 * std::pow(1.01, 3)), "100"));
        EXPECT_EQ(shown[4].rfind(language.monteCarlo, 0), 0u) << shown[4];
    }
}

// The forms of R, X and the SWR as a whole run writes them.
TEST(WindowTitle, NumbersBeyondTheFixedFormAndOnTheRim) {
    struct Case {
        const char* keys;
        const char* title;
    };
    const Case cases[] = {
        {"II200000{Enter}X-3{Enter}",
         "VELMORA - end R 2.00E+05 X -3.00 ohm, SWR 4000.00 at 100 MHz"},
        {"IC1{Enter}90{Enter}", "VELMORA - end R 0.00 X 50.00 ohm, SWR inf at 100 MHz"},
    };
    for (const Case& c : cases) {
        const auto run = runIn(languages[0], toChart + c.keys);
        const std::vector<std::string> shown = titles(run);
        ASSERT_FALSE(shown.empty()) << c.keys;
        EXPECT_EQ(shown.back(), c.title) << c.keys;
    }
}

// The matching dialogs show networks before the main loop takes a key
// again: ctrl-L's solution while it is looked at (and the old network after
// Esc), ctrl-O's optimised network and its E24 rounding while their prompt
// is up, at the end of the script. From a 100 ohm load, and from it behind
// the textbook L-network detuned to 20 pF and 0.1 uH.
TEST(WindowTitle, FollowsWhatTheMatchingDialogsShow) {
    const Language& english = languages[0];
    const std::string load = toChart + "II100{Enter}X0{Enter}";
    const std::string atLoad = endTitle(english, 100, "100");
    const std::string matched = endTitle(english, 50, "100");
    struct Case {
        const char* name;
        std::string keys;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {"solution shown", "{Ctrl-L}L{Idle 2}1{Idle 3}", {atLoad, matched}},
        {"Esc", "{Ctrl-L}L{Idle 2}1{Idle 2}{Esc}{Idle 3}", {atLoad, matched, atLoad}},
    };
    for (const Case& c : cases) {
        const auto run = runIn(english, load + c.keys);
        ASSERT_EQ(run.status, 0) << c.name;
        EXPECT_EQ(titles(run), c.titles) << c.name;
    }

    const std::string detuned = load + "{F8}C20{Enter}P{F8}L0.1{Enter}S";
    const auto before = titles(runIn(english, detuned));
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.back().find("SWR 1.00"), std::string::npos) << before.back();
    const auto optimised = titles(runIn(english, detuned + "{Ctrl-O}{Enter}"));
    ASSERT_EQ(optimised.size(), before.size() + 1);
    EXPECT_NE(optimised.back().find("SWR 1.00 at 100 MHz"), std::string::npos) << optimised.back();
    // 16 pF and 0.082 uH.
    const auto rounded = titles(runIn(english, detuned + "{Ctrl-O}{Enter}E"));
    const Z e24 = 1.0 / (1.0 / 100.0 + Z(0, omega(100) * 16e-12)) + Z(0, omega(100) * 0.082e-6);
    ASSERT_EQ(rounded.size(), before.size() + 2);
    EXPECT_EQ(rounded.back(), endTitle(english, e24, "100"));
}

} // namespace
} // namespace velmora
