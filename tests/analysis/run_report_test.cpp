// The report of a run: the yield and the SWR extremes of a Monte Carlo run
// taken from its trials, the SWR <= 2 band of a sweep around f0, the three
// endings, end points without a finite SWR, and the summary line.

#include "analysis/frequency_sweep.h"
#include "analysis/monte_carlo.h"
#include "analysis/run_fixture.h"
#include "analysis/run_report.h"
#include "analysis/run_summary.h"
#include "support/network_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace velmora {
namespace {

using nlohmann::json;
using test::RunSession;

std::string monteCarloAnswers(const std::string& tolZ, const std::string& n) {
    return tolZ + "{Enter}0{Enter}0{Enter}0{Enter}0{Enter}" + n + "{Enter}";
}

std::string sweepAnswers(const std::string& start, const std::string& stop,
                         const std::string& step) {
    return start + "{Enter}" + stop + "{Enter}" + step + "{Enter}";
}

json lastReport() {
    return json::parse(runReportLine());
}

// A series resistor R from the chart centre at Z0 = 50: SWR = 1 + R/50. With no tolerance every
// trial lands there, though only the first is recorded as a mark.
TEST(RunReport, ZeroToleranceMonteCarloGivesTheNominalSwrForEveryTrial) {
    struct Case {
        double r;
        double yield15, yield2, yield3;
    };
    for (const Case c : {Case{10, 1, 1, 1}, Case{75, 0, 0, 1}, Case{150, 0, 0, 0}}) {
        RunSession run(monteCarloAnswers("0", "20"));
        test::setStart({0, 0});
        test::setElement(1, {'Z', c.r, 'S', 0});
        test::evaluateFrom(1);
        runMonteCarlo();
        const json r = lastReport();
        const double nominal = 1 + c.r / 50;
        EXPECT_EQ(r["kind"], "monteCarlo");
        EXPECT_EQ(r["ending"], "done");
        EXPECT_EQ(r["stepsRun"], 20);
        EXPECT_EQ(r["marksRecorded"], 1) << c.r;
        EXPECT_NEAR(r["worstSwr"].get<double>(), nominal, 1e-12) << c.r;
        EXPECT_NEAR(r["bestSwr"].get<double>(), nominal, 1e-12) << c.r;
        EXPECT_EQ(r["yield"]["swr1_5"], c.yield15) << c.r;
        EXPECT_EQ(r["yield"]["swr2"], c.yield2) << c.r;
        EXPECT_EQ(r["yield"]["swr3"], c.yield3) << c.r;
        EXPECT_EQ(r["inputs"]["trialCount"], 20);
        EXPECT_EQ(r["z0Ohm"], 50);
        EXPECT_EQ(r["f0MHz"], 100);
        // Counts are whole numbers in the text as well, not 20.0.
        const std::string line = runReportLine();
        for (const char* count : {"\"trialCount\":20}", "\"stepsRun\":20,", "\"marksRecorded\":1,"})
            EXPECT_NE(line.find(count), std::string::npos) << count << " in " << line;
    }
}

// Within 40 % a series resistor of 25 ohm spreads the SWR over [1.3, 1.7):
// about half the trials within 1.5, all of them within 2; the summary shows
// the yield at 2.
TEST(RunReport, MonteCarloYieldIsTheShareOfTrials) {
    RunSession run(monteCarloAnswers("40", "400"));
    test::setStart({0, 0});
    test::setElement(1, {'Z', 25, 'S', 0});
    test::evaluateFrom(1);
    runMonteCarlo();
    const json r = lastReport();
    const double y15 = r["yield"]["swr1_5"].get<double>();
    EXPECT_GT(y15, 0.35);
    EXPECT_LT(y15, 0.65);
    EXPECT_EQ(r["yield"]["swr2"], 1);
    EXPECT_LT(r["worstSwr"].get<double>(), 1.7);
    EXPECT_GE(r["bestSwr"].get<double>(), 1.3);
    EXPECT_LT(r["marksRecorded"].get<int>(), 400); // many trials share a pixel
    EXPECT_EQ(g.analysis.lastRunSummary.rfind(
                  "Monte Carlo: 400 trials, yield 100.0% at SWR<=2, worst SWR 1.", 0),
              0u)
        << g.analysis.lastRunSummary;
}

// A series L of 0.05 uH from the centre: SWR <= 2 up to 112.5 MHz. The band
// is found in frequency order whichever way the sweep ran, and is null when
// the swept frequency nearest f0 fails.
TEST(RunReport, SweepBandAroundF0) {
    struct Case {
        const char *start, *stop, *step;
        double f0;
        int steps;
        bool found;
    };
    const Case cases[] = {
        {"50", "200", "10", 100, 16, true},
        {"200", "50", "-10", 100, 16, true},
        {"50", "200", "10", 104.9, 16, true}, // nearest 100
        {"50", "200", "10", 150, 16, false},
        {"120", "200", "10", 100, 9, false}, // nearest 120, beyond the band
    };
    for (const Case& c : cases) {
        RunSession run(sweepAnswers(c.start, c.stop, c.step));
        g.analysis.reportPath = "report.jsonl"; // keeps the steps
        g.network.f0MHz = c.f0;
        test::setStart({0, 0});
        test::setElement(1, {'L', 0.05, 'S'});
        test::evaluateFrom(1);
        runFrequencySweep();
        const json r = lastReport();
        EXPECT_EQ(r["f0MHz"], c.f0);
        EXPECT_EQ(r["stepsRun"], c.steps);
        EXPECT_EQ(r["steps"].size(), static_cast<size_t>(c.steps));
        if (!c.found) {
            EXPECT_TRUE(r["swr2Band"].is_null()) << c.start << " f0 " << c.f0;
            continue;
        }
        EXPECT_EQ(r["swr2Band"]["lowMHz"], 50) << c.start << " f0 " << c.f0;
        EXPECT_EQ(r["swr2Band"]["highMHz"], 110) << c.start << " f0 " << c.f0;
        EXPECT_EQ(r["swr2Band"]["steps"], 7) << c.start << " f0 " << c.f0;
    }
}

// Each step's values are those of the evaluation at its frequency.
TEST(RunReport, SweepStepsCarryTheEndPointAndItsSwr) {
    RunSession run(sweepAnswers("10", "30", "10"));
    g.analysis.sweepTouchstonePath = "sweep.s1p";
    test::setStart({0, 0});
    test::setElement(1, {'L', 0.05, 'S'});
    test::evaluateFrom(1);
    runFrequencySweep();
    const json steps = lastReport()["steps"];
    ASSERT_EQ(steps.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const double f = 10.0 * static_cast<double>(i + 1);
        const double x = 2 * 3.1415927 * f * 0.05 / 50; // normalised reactance
        const double magnitude = x / std::sqrt(4 + x * x);
        EXPECT_EQ(steps[i]["fMHz"], f);
        EXPECT_NEAR(steps[i]["gammaRe"].get<double>(), x * x / (4 + x * x), 1e-12);
        EXPECT_NEAR(steps[i]["gammaIm"].get<double>(), 2 * x / (4 + x * x), 1e-12);
        EXPECT_NEAR(steps[i]["swr"].get<double>(), (1 + magnitude) / (1 - magnitude), 1e-12);
    }
}

// Without a report or a Touchstone file nothing is kept, but the tally and
// the summary are there all the same.
TEST(RunReport, WithoutFilesNoStepIsKept) {
    RunSession run(sweepAnswers("10", "30", "10"));
    test::setStart({0, 0});
    test::setElement(1, {'L', 0.05, 'S'});
    test::evaluateFrom(1);
    runFrequencySweep();
    EXPECT_TRUE(g.analysis.runSteps.empty());
    EXPECT_EQ(g.analysis.runSteps.capacity(), 0u);
    EXPECT_EQ(g.analysis.lastRunSummary, "Sweep 10..30 MHz: 3 steps, best SWR 1.06 at 10 MHz");
}

TEST(RunReport, EndingsOfBothRuns) {
    struct Case {
        const char* name;
        std::string keys;
        bool sweep;
        const char* ending;
        const char* summaryEnd;
    };
    const Case cases[] = {
        {"sweep ESC", sweepAnswers("1", "1000", "1") + "{Idle 2}{Esc}", true, "escape", " (ESC)"},
        {"sweep done", sweepAnswers("1", "3", "1"), true, "done", "MHz"},
        {"Monte Carlo ESC", monteCarloAnswers("10", "99999") + "{Idle 2}{Esc}", false, "escape",
         " (ESC)"},
    };
    for (const Case& c : cases) {
        RunSession run(c.keys);
        g.analysis.reportPath = "report.jsonl";
        test::setStart({0, 0});
        test::setElement(1, {'Z', 40, 'S', 20});
        test::evaluateFrom(1);
        c.sweep ? runFrequencySweep() : runMonteCarlo();
        const json r = lastReport();
        EXPECT_EQ(r["ending"], c.ending) << c.name;
        if (std::string(c.ending) == "escape") {
            EXPECT_EQ(r["stepsRun"], 3) << c.name;
        }
        const std::string& summary = g.analysis.lastRunSummary;
        const std::string end = c.summaryEnd;
        EXPECT_EQ(summary.substr(summary.size() - end.size()), end) << c.name << ": " << summary;
    }
}

// A long line behind a series L lands on a new pixel almost every step until
// the 5000th mark; a wide Monte Carlo cloud of the same network fills the
// buffer too. The steps run outnumber the marks.
TEST(RunReport, FullBufferEndsBothRuns) {
    for (const bool sweep : {true, false}) {
        RunSession run(sweep ? sweepAnswers("1", "100", "0.005")
                             : "100{Enter}0{Enter}100{Enter}100{Enter}100{Enter}99999{Enter}");
        g.analysis.reportPath = "report.jsonl";
        test::setStart({0, 0});
        test::setElement(1, {'L', 0.5, 'S'});
        test::setElement(2, {'T', 60, '0', 50, 1, 0});
        test::evaluateFrom(1);
        sweep ? runFrequencySweep() : runMonteCarlo();
        const json r = lastReport();
        EXPECT_EQ(r["ending"], "bufferFull") << sweep;
        EXPECT_EQ(r["marksRecorded"], 5000) << sweep;
        EXPECT_GE(r["stepsRun"].get<double>(), 5000) << sweep;
        EXPECT_NE(g.analysis.lastRunSummary.find("(buffer full)"), std::string::npos);
    }
}

// An end point that is no number (a start point that is none, as only a
// damaged file can leave) and one on the unit circle: no finite SWR, so
// null in the report, and every limit fails.
TEST(RunReport, EndPointsWithoutFiniteSwr) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(endPointSwr({nan, 0})));
    EXPECT_TRUE(std::isinf(endPointSwr({1, 0})));
    EXPECT_TRUE(std::isinf(endPointSwr({0, -1.5})));
    EXPECT_DOUBLE_EQ(endPointSwr({0.5, 0}), 3);
    {
        RunSession run(monteCarloAnswers("5", "10"));
        test::setStart({nan, 0});
        test::setElement(1, {'Z', 40, 'S', 0});
        test::evaluateFrom(1);
        runMonteCarlo();
        const json r = lastReport();
        EXPECT_EQ(r["stepsRun"], 10);
        EXPECT_EQ(r["yield"]["swr3"], 0);
        EXPECT_TRUE(r["worstSwr"].is_null());
        EXPECT_TRUE(r["bestSwr"].is_null());
    }
    {
        // No element: the end point is the start point, here the open circuit.
        RunSession run(sweepAnswers("1", "2", "1"));
        g.analysis.reportPath = "report.jsonl";
        test::setStart({1, 0});
        runFrequencySweep();
        const json r = lastReport();
        ASSERT_EQ(r["steps"].size(), 2u);
        EXPECT_EQ(r["steps"][0]["gammaRe"], 1);
        EXPECT_EQ(r["steps"][0]["gammaIm"], 0);
        EXPECT_TRUE(r["steps"][0]["swr"].is_null());
        EXPECT_TRUE(r["swr2Band"].is_null());
    }
}

// A lossy L on a load on the rim: nothing reaches the load, so no step has
// a finite loss: the worst and the mean are null, and the summary leaves
// the loss out. A Monte Carlo run of the same network reports no loss.
TEST(RunReport, ALossyNetworkWithoutAFiniteLossReportsNull) {
    {
        RunSession run(sweepAnswers("90", "110", "10"));
        g.analysis.reportPath = "report.jsonl";
        test::setStart({0, 1});
        test::setElement(1, {'L', 0.05, 'S', 0});
        g.network.elementTable[1][field::spare3] = 40;
        test::evaluateFrom(1);
        runFrequencySweep();
        const json r = lastReport();
        EXPECT_EQ(r["stepsRun"], 3);
        ASSERT_TRUE(r.contains("worstLossDb"));
        EXPECT_TRUE(r["worstLossDb"].is_null());
        EXPECT_TRUE(r["meanLossDb"].is_null());
        EXPECT_EQ(runSummary().find("loss"), std::string::npos) << runSummary();
    }
    {
        RunSession run(monteCarloAnswers("5", "4"));
        test::setStart({0.2, 0});
        test::setElement(1, {'L', 0.05, 'S', 0});
        g.network.elementTable[1][field::spare3] = 40;
        test::evaluateFrom(1);
        runMonteCarlo();
        const json r = lastReport();
        EXPECT_EQ(r["stepsRun"], 4);
        EXPECT_FALSE(r.contains("worstLossDb"));
        EXPECT_EQ(runSummary().find("loss"), std::string::npos) << runSummary();
    }
}

TEST(RunReport, ZeroTrialsHaveNoYield) {
    RunSession run(monteCarloAnswers("5", "0"));
    test::setStart({0, 0});
    test::setElement(1, {'Z', 60, 'S', 0});
    test::evaluateFrom(1);
    runMonteCarlo();
    const json r = lastReport();
    EXPECT_EQ(r["stepsRun"], 0);
    EXPECT_TRUE(r["yield"]["swr2"].is_null());
    EXPECT_TRUE(r["worstSwr"].is_null());
    EXPECT_EQ(g.analysis.lastRunSummary, "Monte Carlo: 0 trials");
}

} // namespace
} // namespace velmora
