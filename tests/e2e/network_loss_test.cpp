// The loss of a network with real parts through the whole program: the
// textbook L-network of a 100 ohm load, saved, given a Q of 30 in its rows'
// spare field and loaded back. The title, the sweep's summary and report
// line, and the sweep plot's loss curve, against the same network without
// Q, whose title, report keys and plot colours stay those of an ideal one.
// The expected losses are worked out here in ohms and volts.

#include "analysis/run_plot.h"
#include "program/program.h"
#include "support/file_lines.h"
#include "support/program_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

namespace velmora {
namespace {

using cplx = std::complex<double>;
using nlohmann::json;

constexpr double programPi = 3.1415927;
constexpr double quality = 30;

const std::string toChart = " 50{Enter}100{Enter}";
const std::string design = "II100{Enter}X0{Enter}{F8}C15.92{Enter}P{F8}L0.07958{Enter}S";
const std::string sweepAndPlot = "!50{Enter}150{Enter}5{Enter}{Idle 2000}{Ctrl-G}";

// -10·log10(P_load / P_available) of a 1 V source behind 50 ohm, the shunt
// C and the series L of Q q each, into 100 ohm.
double lossDbAt(double fMHz, double q) {
    const double omega = 2 * programPi * fMHz * 1e6;
    const double xc = -1 / (omega * 15.92e-12);
    const double xl = omega * 0.07958e-6;
    const cplx zc(q > 0 ? std::fabs(xc) / q : 0, xc);
    const cplx zl(q > 0 ? std::fabs(xl) / q : 0, xl);
    const cplx zp = 1.0 / (1.0 / 100.0 + 1.0 / zc);
    const cplx current = 1.0 / (50.0 + zl + zp);
    const double loadPower = std::norm(current * zp) / 100;
    return -10 * std::log10(loadPower * 4 * 50);
}

std::vector<std::string> titles(const test::RunResult& run) {
    std::vector<std::string> lines;
    for (const std::string& line : run.trace)
        if (line.rfind("title ", 0) == 0) lines.push_back(line.substr(6));
    return lines;
}

struct Runs {
    test::RunResult ideal;
    test::RunResult lossy;
    std::vector<uint8_t> idealScreen;
    std::vector<uint8_t> lossyScreen;
    json idealReport;
    json lossyReport;
};

// The same keys from the saved network, once as saved and once with Q 30.
Runs runBoth(const test::ScratchFolder& folder, const char* configuration) {
    folder.write("kvx.cfg", configuration);
    Runs r;
    test::runHeadless(toChart + design + "{Ctrl-S}1{Enter}", {"--idle-polls", "20"});
    std::vector<std::string> lines = test::linesOf(folder.read("1.kvx"));
    for (const int k : {1, 2}) lines[static_cast<size_t>(61 + 6 * k + 3)] = " 30 ";
    std::string lossy;
    for (const std::string& line : lines) lossy += line + "\r\n";
    folder.write("2.kvx", lossy);
    const auto run = [&](const char* number, const char* report) {
        auto result = test::runHeadless(toChart + "{Ctrl-R}" + number + "{Enter}" + sweepAndPlot,
                                        {"--idle-polls", "20", "--report", report});
        return result;
    };
    r.ideal = run("1", "ideal.jsonl");
    r.idealScreen = g.platform.screen.pixels;
    r.lossy = run("2", "lossy.jsonl");
    r.lossyScreen = g.platform.screen.pixels;
    r.idealReport = json::parse(test::readLines(folder.path() / "ideal.jsonl").at(0));
    r.lossyReport = json::parse(test::readLines(folder.path() / "lossy.jsonl").at(0));
    return r;
}

std::string twoDecimals(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

TEST(NetworkLoss, TheTitleAddsTheLossOnlyOnceAPartHasAFiniteQ) {
    struct Language {
        const char* configuration;
        const char* lossWords;
    };
    for (const Language& language : {Language{"299.792,20,,e,32,32\r\n", ", loss "},
                                     Language{"299.792,20,,i,32,32\r\n", ", perdita "}}) {
        SCOPED_TRACE(language.configuration);
        test::ScratchFolder folder;
        const Runs r = runBoth(folder, language.configuration);
        ASSERT_EQ(r.ideal.status, 0);
        ASSERT_EQ(r.lossy.status, 0);
        // The loaded network, then the sweep's summary.
        const std::vector<std::string> ideal = titles(r.ideal);
        const std::vector<std::string> lossy = titles(r.lossy);
        ASSERT_EQ(ideal.size(), 2u) << testing::PrintToString(ideal);
        ASSERT_EQ(lossy.size(), 2u) << testing::PrintToString(lossy);
        for (const std::string& t : ideal) EXPECT_EQ(t.find(language.lossWords), std::string::npos);
        const std::string atF0 =
            std::string(language.lossWords) + twoDecimals(lossDbAt(100, quality)) + " dB";
        EXPECT_TRUE(lossy[0].ends_with(atF0)) << lossy[0] << " / " << atF0;
        // With Q the end point moves a little off the ideal one.
        EXPECT_NE(lossy[0].substr(0, lossy[0].size() - atF0.size()), ideal[0]);
        EXPECT_NE(lossy[1].find(language.lossWords), std::string::npos) << lossy[1];
    }
}

TEST(NetworkLoss, TheSweepReportsTheWorstAndTheMeanLoss) {
    test::ScratchFolder folder;
    const Runs r = runBoth(folder, test::englishConfiguration);
    EXPECT_FALSE(r.idealReport.contains("worstLossDb"));
    EXPECT_FALSE(r.idealReport.contains("meanLossDb"));
    const json& steps = r.lossyReport["steps"];
    ASSERT_EQ(steps.size(), 21u);
    double worst = 0;
    double sum = 0;
    for (const json& s : steps) {
        const double loss = lossDbAt(s["fMHz"].get<double>(), quality);
        worst = std::max(worst, loss);
        sum += loss;
    }
    EXPECT_NEAR(r.lossyReport["worstLossDb"].get<double>(), worst, 1e-9);
    EXPECT_NEAR(r.lossyReport["meanLossDb"].get<double>(), sum / 21, 1e-9);
    // The rest of the line is the ideal one's with the two keys added.
    json rest = r.lossyReport;
    rest.erase("worstLossDb");
    rest.erase("meanLossDb");
    std::vector<std::string> keys, idealKeys;
    for (const auto& item : rest.items()) keys.push_back(item.key());
    for (const auto& item : r.idealReport.items()) idealKeys.push_back(item.key());
    EXPECT_EQ(keys, idealKeys);
    // The summary in the title says the same, to three digits.
    char expected[96];
    std::snprintf(expected, sizeof expected, ", loss %.3g dB worst, %.3g dB mean", worst, sum / 21);
    EXPECT_TRUE(titles(r.lossy).back().ends_with(expected)) << titles(r.lossy).back();
}

int countIn(const std::vector<uint8_t>& screen, int colour, int x0, int x1) {
    int n = 0;
    for (int y = plotTop; y <= plotBottom; ++y)
        for (int x = x0; x <= x1; ++x)
            if (screen[static_cast<size_t>(y * 640 + x)] == colour) ++n;
    return n;
}

// The loss curve and its scale come only with the Q; the ideal plot has no
// pixel of the loss colour.
TEST(NetworkLoss, TheSweepPlotDrawsTheLossOnItsOwnScale) {
    test::ScratchFolder folder;
    const Runs r = runBoth(folder, test::englishConfiguration);
    EXPECT_EQ(std::count(r.idealScreen.begin(), r.idealScreen.end(), plotLossColour), 0);
    // A curve across the whole band: loss pixels in every tenth of it.
    for (int part = 0; part < 10; ++part) {
        const int x0 = plotLeft + part * 56;
        EXPECT_GT(countIn(r.lossyScreen, plotLossColour, x0, x0 + 55), 0) << part;
    }
    EXPECT_EQ(test::cellsOf(r.lossy.screen.at(3), 74, 7), "loss dB");
    // Its numbers right of the frame, in its colour.
    EXPECT_GT(countIn(r.lossyScreen, plotLossColour, plotRight + 2, 639), 0);
    EXPECT_TRUE(r.lossy.screen.at(23).starts_with("worst loss ")) << r.lossy.screen.at(23);
    EXPECT_EQ(r.ideal.screen.at(3).find("loss"), std::string::npos);
}

} // namespace
} // namespace velmora
