// The band view (ctrl-B) through the whole program: the locus against a
// cascade of the test's own at the same frequencies, followed live by a
// regulation key; the view on the screen exactly its pixels, gone without a
// trace when it goes off; the title's worst SWR against the test's own
// search; ticks and labels; and the dialog's answers.

#include "chart/band_cascade.h"
#include "chart/band_drawing.h"
#include "chart/band_locus.h"
#include "platform/screen.h"
#include "program/program.h"
#include "support/program_run.h"
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace velmora {
namespace {

using Z = std::complex<double>;

const std::string toChart = " 50{Enter}100{Enter}";
// The textbook match of 100 ohm at 100 MHz: a shunt C, then a series L.
const std::string textbook = "II100{Enter}X0{Enter}{F8}C15.92{Enter}P{F8}L0.07958{Enter}S";
// The same elements on a load of 100 ohm with 20 pF in series, which
// follows the frequency by its form.
const std::string seriesRc = "II100{Enter}C20{Enter}{F8}C15.92{Enter}P{F8}L0.07958{Enter}S";
const std::string band80to120 = "{Ctrl-B}80{Enter}120{Enter}";

struct Outcome {
    test::RunResult result;
    std::vector<uint8_t> pixels;
};

Outcome run(const std::string& keys, const char* configuration = test::englishConfiguration) {
    test::ScratchFolder folder;
    folder.write("kvx.cfg", configuration);
    Outcome r{test::runHeadless(keys, {"--idle-polls", "20"}), {}};
    r.pixels = g.platform.screen.pixels;
    return r;
}

std::string lastTitle(const test::RunResult& r) {
    std::string title;
    for (const std::string& line : r.trace)
        if (line.rfind("title ", 0) == 0) title = line.substr(6);
    return title;
}

long beeps(const test::RunResult& r) {
    return std::count(r.trace.begin(), r.trace.end(), "beep");
}

double omega(double fMHz) {
    return 2 * std::numbers::pi * fMHz * 1e6;
}

// The network of the two elements as the tables hold it after the run, on
// a load given as an impedance at each frequency, computed from the circuit.
Z endImpedance(double fMHz, const std::function<Z(double)>& load) {
    const double c = g.network.elementTable[1][1] * 1e-12;
    const double l = g.network.elementTable[2][1] * 1e-6;
    const Z shunted = 1.0 / (1.0 / load(fMHz) + Z(0, omega(fMHz) * c));
    return shunted + Z(0, omega(fMHz) * l);
}

Z gammaOf(Z z) {
    return (z - 50.0) / (z + 50.0);
}

double swrOf(Z z) {
    const double r = std::abs(gammaOf(z));
    return (1 + r) / (1 - r);
}

struct LoadCase {
    const char* name;
    std::string load;   // the start point's keys and the two elements
    std::string answer; // to the question about a fixed load
    std::function<Z(double)> impedance;
    // A start point that follows the frequency by its form is put there
    // through the readout's display of five digits, as a sweep puts it.
    double tolerance;
};

const LoadCase loadCases[] = {
    {"fixed R", textbook, "F", [](double) { return Z(100, 0); }, 1e-6},
    {"R with X as an element", "II100{Enter}X30{Enter}{F8}C15.92{Enter}P{F8}L0.07958{Enter}S", "E",
     [](double f) { return Z(100, 30 * f / 100); }, 1e-6},
    {"series R C", seriesRc, "", [](double f) { return Z(100, -1 / (omega(f) * 20e-12)); }, 5e-5},
};

TEST(BandView, TheLocusIsTheNetworkAtItsFrequenciesAndFollowsARegulationKey) {
    for (const LoadCase& c : loadCases) {
        // "A" raises the shunt C after the view is drawn: the locus follows.
        const Outcome r = run(toChart + c.load + band80to120 + c.answer + "A");
        const auto& locus = g.chart.band.locus;
        ASSERT_GE(locus.size(), size_t{bandFirstIntervals + 1}) << c.name;
        EXPECT_NE(g.network.elementTable[1][1], 15.92) << c.name;
        EXPECT_EQ(locus.front().fMHz, 80) << c.name;
        EXPECT_EQ(locus.back().fMHz, 120) << c.name;
        double worst = 0;
        for (size_t i = 0; i < locus.size(); ++i) {
            const Z want = gammaOf(endImpedance(locus[i].fMHz, c.impedance));
            EXPECT_NEAR(locus[i].end.re, want.real(), c.tolerance)
                << c.name << " at " << locus[i].fMHz;
            EXPECT_NEAR(locus[i].end.im, want.imag(), c.tolerance)
                << c.name << " at " << locus[i].fMHz;
            const Z load = gammaOf(c.impedance(locus[i].fMHz));
            EXPECT_NEAR(locus[i].load.re, load.real(), c.tolerance) << c.name;
            EXPECT_NEAR(locus[i].load.im, load.imag(), c.tolerance) << c.name;
            if (i == 0) continue;
            // Consecutive points close on the chart (joined by a line).
            EXPECT_GT(locus[i].fMHz, locus[i - 1].fMHz) << c.name;
            const ChartPosition a = chartPositionOf(locus[i - 1].end);
            const ChartPosition b = chartPositionOf(locus[i].end);
            EXPECT_LE(std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)), bandJoinPixels)
                << c.name << " at " << locus[i].fMHz;
        }
        for (int i = 0; i <= 4000; ++i)
            worst = std::max(worst, swrOf(endImpedance(80 + i * 0.01, c.impedance)));
        const std::string title = lastTitle(r.result);
        const std::string tail = " at 80-120 MHz";
        ASSERT_TRUE(title.ends_with(tail)) << c.name << ": " << title;
        const size_t at = title.rfind(", band SWR ");
        ASSERT_NE(at, std::string::npos) << title;
        const double shown = std::stod(title.substr(at + 11));
        EXPECT_NEAR(shown, worst, 0.006) << c.name << ": " << title;
    }
}

// The screen with the view on differs from the one without exactly at the
// view's pixels, each by its colour; switched off, nothing of it is left.
TEST(BandView, OnTheScreenExactlyItsPixelsAndOffWithoutATrace) {
    for (const LoadCase& c : loadCases) {
        const std::string built = toChart + c.load + "A";
        const Outcome without = run(built);
        const Outcome with = run(toChart + c.load + band80to120 + c.answer + "A");
        std::vector<uint8_t> expected = without.pixels;
        for (const BandPixel& p : g.chart.band.drawn) {
            const size_t at = static_cast<size_t>(p.y + chartViewTop) * screenWidth +
                              static_cast<size_t>(p.x + chartViewLeft);
            expected[at] = static_cast<uint8_t>(expected[at] ^ bandViewColour);
        }
        EXPECT_GT(g.chart.band.drawn.size(), size_t{100}) << c.name;
        EXPECT_TRUE(with.pixels == expected) << c.name;
        const Outcome off = run(toChart + c.load + band80to120 + c.answer + "A{Ctrl-B}{Enter}");
        EXPECT_TRUE(off.pixels == without.pixels) << c.name;
        EXPECT_EQ(lastTitle(off.result), lastTitle(without.result)) << c.name;
    }
}

// The help pages, the schematic and the calculator cover the view and put
// it back with the rest of the chart.
TEST(BandView, CoveredAndPutBackWithTheChart) {
    const std::string shown = toChart + textbook + band80to120 + "F";
    const Outcome view = run(shown);
    for (const char* cover : {"{F4}x", "{F4}{F4}x", "=x", "$$"}) {
        const Outcome back = run(shown + cover);
        EXPECT_TRUE(back.pixels == view.pixels) << cover;
    }
}

TEST(BandView, TicksAtRoundFrequencies) {
    struct Case {
        double low, high, spacing;
        int count;
    };
    const Case cases[] = {
        {140, 150, 2, 6},     {80, 120, 10, 5},         {99, 101, 0.5, 5},     {1, 1000, 200, 5},
        {0.1, 0.15, 0.01, 6}, {433.05, 434.79, 0.2, 8}, {100, 100.0001, 0, 0},
    };
    for (const Case& c : cases) {
        if (c.spacing > 0) {
            EXPECT_DOUBLE_EQ(bandTickSpacing(c.low, c.high), c.spacing) << c.low;
        }
        const BandTicks ticks = bandTickFrequencies(c.low, c.high);
        if (c.spacing == 0) {
            EXPECT_LE(ticks.count, bandMaxTicks);
            continue;
        }
        EXPECT_EQ(ticks.count, c.count) << c.low;
        for (int i = 0; i < ticks.count; ++i) {
            const double f = ticks.fMHz[static_cast<size_t>(i)];
            EXPECT_GE(f, c.low - 1e-9);
            EXPECT_LE(f, c.high + 1e-9);
            EXPECT_NEAR(f / c.spacing, std::round(f / c.spacing), 1e-9) << f;
        }
    }
}

// Labels of bands whose loci run near the chart's edge and cross each
// other's labels' places: every one inside the viewport, none touching
// another.
TEST(BandView, LabelsInsideTheViewportAndApart) {
    const char* bands[] = {"{Ctrl-B}80{Enter}120{Enter}F", "{Ctrl-B}10{Enter}1000{Enter}F",
                           "{Ctrl-B}99{Enter}101{Enter}F", "{Ctrl-B}1{Enter}3000{Enter}F"};
    for (const char* band : bands) {
        run(toChart + textbook + band);
        const BandLabels labels = collectBandPixels(bandCascadeOfTables());
        EXPECT_GE(labels.count, 1) << band;
        for (int i = 0; i < labels.count; ++i) {
            const LabelBox& a = labels.boxes[static_cast<size_t>(i)];
            EXPECT_GE(a.left, 0) << band;
            EXPECT_GE(a.top, 0) << band;
            EXPECT_LE(a.left + a.width, chartViewRight - chartViewLeft + 1) << band;
            EXPECT_LE(a.top + a.height, chartViewBottom - chartViewTop + 1) << band;
            for (int j = 0; j < i; ++j) {
                const LabelBox& b = labels.boxes[static_cast<size_t>(j)];
                const bool apart = a.left + a.width < b.left || b.left + b.width < a.left ||
                                   a.top + a.height < b.top || b.top + b.height < a.top;
                EXPECT_TRUE(apart) << band << ": " << a.text << " and " << b.text;
            }
        }
    }
}

TEST(BandView, TheDialogsAnswers) {
    // Before a start point: a beep, and no view.
    const long before = beeps(run(toChart).result);
    EXPECT_EQ(beeps(run(toChart + band80to120).result), before + 1);
    EXPECT_EQ(g.chart.band.on, 0);
    // An upper edge not above the lower, and a lower one of 0, asked again.
    const long built = beeps(run(toChart + textbook).result);
    const Outcome again = run(toChart + textbook + "{Ctrl-B}0{Enter}80{Enter}80{Enter}120{Enter}F");
    EXPECT_EQ(beeps(again.result), built + 2);
    EXPECT_EQ(g.chart.band.lowMHz, 80);
    EXPECT_EQ(g.chart.band.highMHz, 120);
    EXPECT_EQ(g.chart.band.on, 1);
    // A second ctrl-B for the same start point does not ask about the load.
    run(toChart + textbook + band80to120 + "E" + "{Ctrl-B}90{Enter}110{Enter}");
    EXPECT_EQ(g.chart.band.lowMHz, 90);
    EXPECT_EQ(g.chart.band.on, 1);
    EXPECT_EQ(g.chart.band.model, BandLoadModel::element);
    // In Italian, the title says so in Italian.
    const Outcome italian = run(toChart + textbook + band80to120 + "F", "299.792,20,,i,32,32\r\n");
    EXPECT_NE(lastTitle(italian.result).find(", ROS banda "), std::string::npos)
        << lastTitle(italian.result);
    EXPECT_TRUE(lastTitle(italian.result).ends_with(" a 80-120 MHz"));
}

// ctrl-O's empty lower answer takes the band of the view: the same values
// as the band typed.
TEST(BandView, TheOptimiserTakesTheBandAndAsksAboutANewLoad) {
    run(toChart + textbook + "{Ctrl-O}80{Enter}120{Enter}{Esc}");
    const ElementTable typed = g.network.elementTable;
    run(toChart + textbook + band80to120 + "F{Ctrl-O}{Enter}{Esc}");
    EXPECT_NE(g.network.elementTable[1][1], 15.92);
    EXPECT_EQ(g.network.elementTable, typed);
    // A new start point while the view is on: ctrl-O asks about the load,
    // and E takes the R with its series L over the band.
    const std::string newLoad = "II100{Enter}X30{Enter}";
    run(toChart + textbook + band80to120 + "F" + newLoad + "{Ctrl-O}{Enter}E{Esc}");
    EXPECT_EQ(g.chart.band.model, BandLoadModel::element);
    const ElementTable asElement = g.network.elementTable;
    run(toChart + textbook + band80to120 + "F" + newLoad + "{Ctrl-O}{Enter}F{Esc}");
    EXPECT_EQ(g.chart.band.model, BandLoadModel::fixed);
    EXPECT_NE(g.network.elementTable, asElement);
}

} // namespace
} // namespace velmora
