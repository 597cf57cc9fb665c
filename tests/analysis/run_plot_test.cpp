// The plot of the last run: the sweep's curve against its closed form, its
// band against the report's, the histogram of the trials against their
// tally, and the screen put back after it.

#include "analysis/frequency_sweep.h"
#include "analysis/monte_carlo.h"
#include "analysis/plot_data.h"
#include "analysis/run_fixture.h"
#include "analysis/run_plot.h"
#include "analysis/run_report.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "support/network_fixture.h"
#include "ui/language.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

namespace velmora {
namespace {

using test::RunSession;

// A fixed start of 60 ohm at Z0 = 50 and a series L of 0.05 uH: at f MHz
// the end point is 60 + j 0.1 pi f ohm.
double closedFormSwr(double fMHz) {
    const double x = 2 * M_PI * fMHz * 0.05;
    const double r = 60;
    const double gamma = std::hypot(r - 50, x) / std::hypot(r + 50, x);
    return (1 + gamma) / (1 - gamma);
}

void startSixtyOhmWithSeriesL() {
    test::setStart({10.0 / 110, 0});
    test::setElement(1, {'L', 0.05, 'S', 0});
    test::evaluateFrom(1);
}

std::string sweepAnswers(const std::string& start, const std::string& stop,
                         const std::string& step) {
    return start + "{Enter}" + stop + "{Enter}" + step + "{Enter}";
}

std::string row(int r) {
    return test::cells(r, 1, 80);
}

TEST(RunPlot, SweepCurveFollowsTheClosedFormAndItsBandIsTheReports) {
    RunSession run(sweepAnswers("50", "150", "1"));
    g.analysis.reportPath = "report.jsonl"; // keeps the steps for the report's band
    startSixtyOhmWithSeriesL();
    runFrequencySweep();
    drawRunPlot();
    const double top = sweepPlotTop();
    EXPECT_EQ(top, 2.5); // the highest SWR, at 150 MHz, is about 2.4
    for (const double f : {50.0, 77.0, 100.0, 131.0, 150.0}) {
        const int x = static_cast<int>(std::lround(plotLeft + (f - 50) / 100 * (plotColumns - 1)));
        const int y = plotRowOf(closedFormSwr(f), top);
        EXPECT_EQ(screenPixel(x, y), plotCurveColour) << f << " MHz at " << x << "," << y;
        // Above the curve the plot is dark or grid, never the curve's colour
        // several rows off.
        EXPECT_NE(screenPixel(x, y - 6), plotCurveColour) << f;
    }
    const nlohmann::json band = nlohmann::json::parse(runReportLine())["swr2Band"];
    ASSERT_TRUE(band.is_object());
    const std::optional<SwrBand> plotted = sweepPlotBand();
    ASSERT_TRUE(plotted.has_value());
    EXPECT_EQ(plotted->lowMHz, band["lowMHz"].get<double>());
    EXPECT_EQ(plotted->highMHz, band["highMHz"].get<double>());
    EXPECT_EQ(plotted->steps, band["steps"].get<size_t>());
    // 60 + jX reaches SWR 2 where X = 37.4 ohm: the band is 50 to 119 MHz.
    EXPECT_EQ(band["lowMHz"], 50);
    EXPECT_EQ(band["highMHz"], 119);
    struct Language {
        const char* code;
        const char* bandRow;
        const char* titleStart;
    };
    for (const Language l :
         {Language{"E",
                   "SWR\xF3"
                   "2 from 50 to 119 MHz (70 frequencies)",
                   "Sweep 50..150 MHz, step 1 MHz: 101 frequencies, done"},
          Language{"I",
                   "ROS\xF3"
                   "2 da 50 a 119 MHz (70 frequenze)",
                   "Sweep 50..150 MHz, passo 1 MHz: 101 frequenze, completato"}}) {
        g.ui.language = l.code;
        loadLanguageTexts();
        drawRunPlot();
        EXPECT_EQ(row(2).substr(0, std::string(l.bandRow).size()), l.bandRow) << l.code;
        EXPECT_EQ(row(1).substr(0, std::string(l.titleStart).size()), l.titleStart) << l.code;
        // Inside the band the shade lies under the curve, beyond it none.
        const int inBand = plotLeft + 100;   // 68 MHz
        const int pastBand = plotLeft + 400; // 121.6 MHz
        EXPECT_EQ(screenPixel(inBand, plotBottom - 2), plotBandColour) << l.code;
        EXPECT_NE(screenPixel(pastBand, plotBottom - 2), plotBandColour) << l.code;
    }
}

// The same network with a Q of 20 in the L: loss 4·50·60 / |110 + Zs|² with
// Zs = X/20 + jX. Over some 10000 steps the loss curve is drawn by columns, each
// column's extremes on the scale from 0 to 1 dB (the worst, at 150 MHz, is
// some 0.92 dB), and the report's worst and mean are those of the steps.
TEST(RunPlot, ALossyNetworksLossIsDrawnByColumnsOnItsOwnScale) {
    RunSession run(sweepAnswers("50", "150", "0.01"));
    startSixtyOhmWithSeriesL();
    g.network.elementTable[1][field::spare3] = 20;
    runFrequencySweep();
    const auto lossDb = [](double fMHz) {
        const double x = 2 * 3.1415927 * fMHz * 0.05;
        return -10 * std::log10(4 * 50 * 60 / (std::pow(110 + x / 20, 2) + x * x));
    };
    drawRunPlot();
    for (const int column : {0, 140, 280, 420, 559}) {
        const double f = 50 + column * 100.0 / 559;
        const int y =
            static_cast<int>(std::lround(plotBottom - lossDb(f) * (plotBottom - plotTop)));
        int found = 0;
        for (int dy = -1; dy <= 1; ++dy)
            found += screenPixel(plotLeft + column, y + dy) == plotLossColour;
        EXPECT_GT(found, 0) << column << " at " << y;
        EXPECT_NE(screenPixel(plotLeft + column, y - 8), plotLossColour) << column;
    }
    const RunTally& t = g.analysis.runTally;
    ASSERT_TRUE(t.lossShown);
    // The frequencies as the sweep adds its steps up.
    double worst = 0;
    double sum = 0;
    double steps = 0;
    for (double f = 50; f <= 150; f += 0.01) {
        worst = std::max(worst, lossDb(f));
        sum += lossDb(f);
        steps += 1;
    }
    ASSERT_EQ(t.stepsRun, steps);
    EXPECT_NEAR(t.worstLossDb, worst, 1e-9);
    EXPECT_NEAR(t.lossSumDb / t.stepsRun, sum / steps, 1e-9);
}

// A falling sweep without a report keeps no steps: its band is found as it
// runs and is the same band, its edges in increasing order.
TEST(RunPlot, FallingSweepFindsTheSameBandWithoutKeptSteps) {
    RunSession run(sweepAnswers("150", "50", "-1"));
    startSixtyOhmWithSeriesL();
    runFrequencySweep();
    EXPECT_FALSE(g.analysis.keepRunSteps);
    const std::optional<SwrBand> band = sweepPlotBand();
    ASSERT_TRUE(band.has_value());
    EXPECT_EQ(band->lowMHz, 50);
    EXPECT_EQ(band->highMHz, 119);
    EXPECT_EQ(band->steps, 70u);
}

// More frequencies than columns: each column is drawn from its lowest to its
// highest SWR, and the columns hold every frequency once.
TEST(RunPlot, LongSweepIsDrawnByColumns) {
    RunSession run(sweepAnswers("50", "150", "0.01"));
    startSixtyOhmWithSeriesL();
    runFrequencySweep();
    const SweepPlotData& s = g.analysis.plot.sweep;
    ASSERT_GT(s.frequencies, plotColumns);
    double inColumns = 0;
    for (const PlotColumn& c : s.columns) inColumns += c.swr.count;
    EXPECT_EQ(inColumns, s.frequencies);
    drawRunPlot();
    const double top = sweepPlotTop();
    const int column = 280;
    const PlotColumn& c = s.columns[column];
    ASSERT_GT(c.swr.count, 1);
    EXPECT_LT(c.swr.min, c.swr.max);
    for (int y = plotRowOf(c.swr.max, top); y <= plotRowOf(c.swr.min, top); ++y)
        EXPECT_EQ(screenPixel(plotLeft + column, y), plotCurveColour) << y;
    EXPECT_NEAR(c.swr.min, closedFormSwr(50 + column * 100.0 / 559 - 0.09), 0.01);
}

std::string monteCarloAnswers(const std::string& tolL, const std::string& n) {
    return "0{Enter}0{Enter}" + tolL + "{Enter}0{Enter}0{Enter}" + n + "{Enter}";
}

double sum(const SwrHistogram& h) {
    return std::accumulate(h.counts.begin(), h.counts.end(), 0.0);
}

// Without tolerances every trial is the nominal network: one full bin.
TEST(RunPlot, ZeroToleranceTrialsFillOneBinAtTheNominalSwr) {
    RunSession run(monteCarloAnswers("0", "30"));
    startSixtyOhmWithSeriesL();
    runMonteCarlo();
    const SwrHistogram h = trialHistogram();
    const double nominal = closedFormSwr(100);
    EXPECT_EQ(h.top, 2); // the least round top not below 1.86
    const int bin = static_cast<int>((nominal - 1) / (h.top - 1) * histogramBins);
    EXPECT_EQ(h.counts[static_cast<size_t>(bin)], 30);
    EXPECT_EQ(sum(h), 30);
    EXPECT_EQ(h.overflow, 0);
    drawRunPlot();
    EXPECT_NE(row(2).find("\xF3"
                          "1.5 0.0%"),
              std::string::npos)
        << row(2);
    EXPECT_NE(row(3).find("\xF3"
                          "2 100.0%"),
              std::string::npos)
        << row(3);
    EXPECT_NE(row(24).find("worst SWR 1.81   best SWR 1.81   30 trials"), std::string::npos)
        << row(24);
}

// With spread the bins add up to the trials, and those up to SWR 2 agree
// with the report's yield within the bin that holds SWR 2.
TEST(RunPlot, SpreadTrialsAddUpAndAgreeWithTheYield) {
    RunSession run(monteCarloAnswers("30", "3000"));
    startSixtyOhmWithSeriesL();
    runMonteCarlo();
    const SwrHistogram h = trialHistogram();
    EXPECT_EQ(sum(h), 3000);
    const nlohmann::json r = nlohmann::json::parse(runReportLine());
    const double within2 = r["yield"]["swr2"].get<double>() * 3000;
    double below = 0;
    int binOf2 = -1;
    for (int i = 0; i < histogramBins; ++i) {
        const double high = 1 + (i + 1) * (h.top - 1) / histogramBins;
        if (high <= 2 + 1e-12) below += h.counts[static_cast<size_t>(i)];
        if (binOf2 < 0 && high > 2) binOf2 = i;
    }
    ASSERT_GT(within2, 0);
    ASSERT_LT(within2, 3000);
    const double straddling = binOf2 < 0 ? 0 : h.counts[static_cast<size_t>(binOf2)];
    EXPECT_GE(within2, below);
    EXPECT_LE(within2, below + straddling);
}

// Trials without a finite SWR lie beyond every top: the last bin, counted.
TEST(RunPlot, TrialsBeyondTheTopGoToTheLastBin) {
    RunSession run(monteCarloAnswers("0", "5"));
    test::setStart({1, 0}); // an open circuit: SWR infinite
    test::setElement(1, {'L', 0.05, 'S', 0});
    test::evaluateFrom(1);
    runMonteCarlo();
    const SwrHistogram h = trialHistogram();
    EXPECT_EQ(h.top, 10);
    EXPECT_EQ(h.overflow, 5);
    EXPECT_EQ(h.counts[histogramBins - 1], 5);
}

// ctrl-G's screen goes away at the first key that is not W and leaves every
// pixel, the text position and colour as they were.
TEST(RunPlot, LeavingThePlotPutsTheScreenBack) {
    RunSession run(sweepAnswers("50", "150", "1"));
    startSixtyOhmWithSeriesL();
    runFrequencySweep();
    pushKey("x");
    const std::vector<uint8_t> before = test::screenPixels();
    const TextState text = g.platform.text;
    const auto viewport = g.platform.screen;
    showRunPlot();
    EXPECT_TRUE(test::screenPixels() == before);
    EXPECT_EQ(g.platform.text.row, text.row);
    EXPECT_EQ(g.platform.text.column, text.column);
    EXPECT_EQ(g.platform.text.colour, text.colour);
    EXPECT_EQ(g.platform.screen.viewX1, viewport.viewX1);
    EXPECT_EQ(g.platform.screen.viewY2, viewport.viewY2);
}

TEST(RunPlot, NoFinishedRunOnlyBeeps) {
    RunSession run("");
    const std::vector<uint8_t> before = test::screenPixels();
    showRunPlot();
    EXPECT_EQ(run.trace(), (std::vector<std::string>{"beep"}));
    EXPECT_TRUE(test::screenPixels() == before);
}

} // namespace
} // namespace velmora
