// The band yield of a Monte Carlo run with the band view on, through the
// whole program: the run's report against the same trials drawn again from
// the program's random sequence and evaluated by a cascade of the test's
// own at the band's 21 frequencies; the trials the same with the view off;
// and the summary in the title.

#include "platform/timing.h"
#include "program/program.h"
#include "support/program_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

namespace velmora {
namespace {

using nlohmann::json;
using Z = std::complex<double>;

const std::string network = " 50{Enter}100{Enter}II100{Enter}X0{Enter}"
                            "{F8}C15.92{Enter}P{F8}L0.07958{Enter}S";
constexpr int trialCount = 400;
// Z 5 %, C 10 %, L 10 %, line length and impedance 5 %.
const std::string run400 = "{F10}5{Enter}10{Enter}10{Enter}5{Enter}5{Enter}400{Enter}";

struct Outcome {
    test::RunResult result;
    json report;
};

Outcome run(const std::string& keys) {
    test::ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    Outcome o{test::runHeadless(keys, {"--idle-polls", "20", "--report", "runs.jsonl"}), {}};
    const std::vector<std::string> lines = test::readLines("runs.jsonl");
    if (!lines.empty()) o.report = json::parse(lines.back());
    return o;
}

double swrOf(Z z) {
    const double r = std::abs((z - 50.0) / (z + 50.0));
    return (1 + r) / (1 - r);
}

// The two elements varied by their factors, on the 100 ohm load.
double swrAt(double fMHz, double cFactor, double lFactor) {
    const double w = 2 * std::numbers::pi * fMHz * 1e6;
    const Z shunted = 1.0 / (1.0 / Z(100, 0) + Z(0, w * 15.92e-12 * cFactor));
    return swrOf(shunted + Z(0, w * 0.07958e-6 * lFactor));
}

struct Tally {
    double within15 = 0, within2 = 0, within3 = 0, worst = 0;
    void add(double swr) {
        within15 += swr <= 1.5 ? 1 : 0;
        within2 += swr <= 2 ? 1 : 0;
        within3 += swr <= 3 ? 1 : 0;
        worst = std::max(worst, swr);
    }
};

void expectYields(const json& reported, const Tally& t, const char* what) {
    EXPECT_DOUBLE_EQ(reported["yield"]["swr1_5"].get<double>(), t.within15 / trialCount) << what;
    EXPECT_DOUBLE_EQ(reported["yield"]["swr2"].get<double>(), t.within2 / trialCount) << what;
    EXPECT_DOUBLE_EQ(reported["yield"]["swr3"].get<double>(), t.within3 / trialCount) << what;
    EXPECT_NEAR(reported["worstSwr"].get<double>(), t.worst, 1e-6 * t.worst) << what;
}

TEST(BandYield, TheSameTrialsEvaluatedAcrossTheBand) {
    const Outcome o = run(network + "{Ctrl-B}80{Enter}120{Enter}F" + run400);
    ASSERT_TRUE(o.report.contains("band")) << o.report.dump();
    const json& band = o.report["band"];
    EXPECT_EQ(band["lowMHz"], 80.0);
    EXPECT_EQ(band["highMHz"], 120.0);
    EXPECT_EQ(band["frequencies"], 21);

    // The trials again, from the start of the program's sequence: a factor
    // for C, then one for L.
    g.platform.chance = PlatformState{}.chance;
    Tally atF0;
    Tally overBand;
    for (int trial = 0; trial < trialCount; ++trial) {
        const double c = (2 * (randomUniform() - 0.5)) * 0.1 + 1;
        const double l = (2 * (randomUniform() - 0.5)) * 0.1 + 1;
        atF0.add(swrAt(100, c, l));
        double worst = 0;
        for (int i = 0; i <= 20; ++i) worst = std::max(worst, swrAt(80 + 40.0 * i / 20, c, l));
        overBand.add(worst);
    }
    // The f0 figures show the trials are the ones drawn here.
    expectYields(o.report, atF0, "at f0");
    expectYields(band, overBand, "over the band");
    EXPECT_LT(overBand.within15, trialCount); // the band separates the trials
    EXPECT_GT(overBand.within15, 0);
}

TEST(BandYield, TheTrialsAreTheSameWithoutTheView) {
    const Outcome with = run(network + "{Ctrl-B}80{Enter}120{Enter}F" + run400);
    const Outcome without = run(network + run400);
    ASSERT_FALSE(without.report.is_null());
    EXPECT_FALSE(without.report.contains("band"));
    json f0Part = with.report;
    f0Part.erase("band");
    EXPECT_EQ(f0Part, without.report);
}

TEST(BandYield, TheSummaryNamesTheBandYield) {
    const Outcome o = run(network + "{Ctrl-B}80{Enter}120{Enter}F" + run400);
    std::string title;
    for (const std::string& line : o.result.trace)
        if (line.rfind("title ", 0) == 0) title = line.substr(6);
    const json& band = o.report["band"];
    char expected[160];
    std::snprintf(expected, sizeof expected,
                  ", band yield %.1f/%.1f/%.1f%% at SWR<=1.5/2/3, worst band SWR %.3g",
                  100 * band["yield"]["swr1_5"].get<double>(),
                  100 * band["yield"]["swr2"].get<double>(),
                  100 * band["yield"]["swr3"].get<double>(), band["worstSwr"].get<double>());
    EXPECT_TRUE(title.ends_with(expected)) << title << "\n" << expected;
}

} // namespace
} // namespace velmora
