// The plot of the last run: the screen captured, the plot drawn over it,
// keys until one that is not W, the screen put back.
//
//   PlotAxis ........... a linear axis from the data to screen pixels
//   roundStep .......... 1, 2 or 5 times a power of ten
//   drawSweepCurve ..... the steps joined point to point, or column by column
//   drawLossCurve ...... a lossy network's loss on its own scale at the right
//   drawSweepPlot ...... band, grid, SWR 2, curve, loss, f0, labels
//   drawTrialPlot ...... bins, yield lines, labels
//   showRunPlot ........ the ctrl-G command

#include "analysis/run_plot.h"

#include "analysis/plot_data.h"
#include "output/hardcopy.h"
#include "platform/keyboard.h"
#include "platform/number_text.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "program/program.h"
#include "ui/language.h"
#include "ui/screen_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

namespace {

constexpr int gridColour = 8;
constexpr int axisColour = 7;
constexpr int textColour = 15;
constexpr int titleColour = 14;
constexpr int f0Colour = 10;
// Tried in rising order, and the least is 2, so the SWR 2 line lies within the plot even for a
// sweep that stays well below it.
constexpr std::array<double, 8> sweepTops{2, 2.5, 3, 4, 5, 6, 8, 10};
// The loss scale from 0 dB, in five steps to its top.
constexpr std::array<double, 8> lossTops{0.5, 1, 2, 5, 10, 20, 50, 100};
constexpr int lossScaleSteps = 5;

// Text rows of the plot page: the title, the band and f0 lines above the
// plot, the axis numbers and names below it, the trial figures and the keys
// at the foot; the lines start at the left edge or in the middle.
constexpr int titleRow = 1;
constexpr int bandRow = 2;
constexpr int designFrequencyRow = 3;
constexpr int axisNumberRow = 22;
constexpr int axisNameRow = 23;
constexpr int figuresRow = 24;
constexpr int keyHintRow = 25;
constexpr int leftColumn = 1;
constexpr int middleColumn = 40;
// The numbers of the vertical axis end just before this column.
constexpr int verticalNumbersEnd = 7;
// The loss scale's numbers start in this column, just right of the frame.
constexpr int lossNumbersColumn = 78;

// v with at most `digits` significant digits, in the number text without
// its leading blank; infinity as the sign for it.
std::string plotNumber(double v, int digits = 7) {
    if (std::isinf(v)) return v > 0 ? "\xEC" : "-\xEC";
    if (std::isnan(v)) return "?";
    char rounded[40];
    // Rounding to significant digits and reading the text back hands numberText a value that is
    // already short: 14.1749 with 3 digits becomes 14.2. Counts are passed with 15 digits, since
    // at the default 7 a count such as 12345678 would lose its last digit.
    std::snprintf(rounded, sizeof rounded, "%.*g", digits, v);
    const NumberText t = numberText(std::strtod(rounded, nullptr));
    std::string_view s = t.view();
    if (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return std::string(s);
}

// `share` is a fraction, not a percentage: 0.8567 becomes 85.67, is rounded by the picture to one
// decimal and gives "85.7%". The blanks the picture pads with are dropped, so that the label's
// length is its true width when drawYieldLine places it.
std::string percentText(double share) {
    const NumberText t = pictureText("###.#", 100 * share);
    std::string_view s = t.view();
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return std::string(s) + "%";
}

// 1, 2 or 5 times a power of ten, the least not below `wanted`.
double roundStep(double wanted) {
    // `wanted` must be above 0, as its logarithm is taken. For 0.058 the power is 0.01; 0.01, 0.02
    // and 0.05 are too small, so the result is 10 times the power, 0.1.
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    // The small tolerance keeps a value that rounding error has pushed just above a round step,
    // such as 0.2 plus a last-digit error, from jumping to the next step, 0.5.
    for (const double m : {1.0, 2.0, 5.0})
        if (m * power >= wanted * (1 - 1e-9)) return m * power;
    return 10 * power;
}

// Pixels count from 0 and text rows from 1, so pixels 0 to cellHeight - 1 are row 1.
int cellRowOf(int y) {
    return y / cellHeight + 1;
}
int cellColumnOf(int x) {
    return x / cellWidth + 1;
}

// A column left of the screen is moved to 1, which shifts the text instead of cutting its start;
// the end is cut at the last column. After the clamp there is room for at least one character.
void printClipped(int row, int column, std::string_view text) {
    column = std::clamp(column, 1, textColumns);
    const size_t room = static_cast<size_t>(textColumns - column + 1);
    printAt(row, column, text.substr(0, std::min(room, text.size())));
}

// A frequency or an SWR and its pixel.
struct PlotAxis {
    // `high` must differ from `low`, since the scale divides by their distance; beginPlotData
    // widens an empty frequency range to 1 MHz for this. `first` may be the larger pixel: the
    // vertical axes pass plotBottom first, so that greater values lie higher. Values outside the
    // range are extrapolated, not clamped, which is left to the callers.
    double low;
    double high;
    int first; // pixel of low
    int last;  // pixel of high
    double pixel(double v) const { return first + (v - low) / (high - low) * (last - first); }
};

void dottedHorizontal(int y, int colour) {
    for (int x = plotLeft; x <= plotRight; x += 3) drawPixel(x, y, colour);
}
// Dots are counted from the bottom edge up, so lines with different upper ends have their dots in
// the same rows.
void dottedVertical(int x, int yTop, int colour) {
    for (int y = plotBottom; y >= yTop; y -= 3) drawPixel(x, y, colour);
}

// The box lies one pixel outside the plot area on each side, so a curve running along an edge,
// such as an SWR clamped to the top, stays visible beside it.
void drawFrame() {
    drawBox(plotLeft - 1, plotTop - 1, plotRight + 1, plotBottom + 1, axisColour);
}

// SWR ticks on the vertical axis, labelled at the left.
double swrTickStep(double top) {
    if (top <= 1.5) return 0.1;
    if (top <= 2) return 0.25;
    if (top <= 4) return 0.5;
    return 1;
}

void drawSwrGrid(double top) {
    const double step = swrTickStep(top);
    // The step is added up, so rounding error can carry the last tick slightly past the top; the
    // 1e-9 still lets it in. The ticks at 1 and at the top get a number but no dotted line, as the
    // frame runs there.
    for (double s = 1; s <= top + 1e-9; s += step) {
        const int y = plotRowOf(s, top);
        if (s > 1 && s < top - 1e-9) dottedHorizontal(y, gridColour);
        const std::string label = plotNumber(s, 3);
        // Right-aligned: "1.25" starts in column 3 and ends in column 6, just before
        // verticalNumbersEnd.
        printClipped(cellRowOf(y), verticalNumbersEnd - static_cast<int>(label.size()), label);
    }
    printAt(cellRowOf(plotTop) - 1, leftColumn, g.ui.texts.textPlotSwrAxis);
}

std::string endingText(RunEnding ending) {
    const LanguageTexts& t = g.ui.texts;
    switch (ending) {
    case RunEnding::escape:
        return t.textPlotEscape;
    case RunEnding::bufferFull:
        return t.textPlotBufferFull;
    case RunEnding::done:
        break;
    }
    return t.textPlotDone;
}

void printTitle(const std::string& title) {
    setTextColour(titleColour);
    printClipped(titleRow, leftColumn, title + endingText(g.analysis.runTally.ending));
    setTextColour(textColour);
}

// A Monte Carlo run with a band yield has a second histogram, and its key.
bool hasBandHistogram() {
    // The key hint, the B key, the choice of figures and the foot line all ask this one test, so B
    // is offered exactly when it works. The run kind is tested too, so a sweep never shows the
    // second histogram.
    return g.analysis.runTally.kind == RunKind::monteCarlo && g.analysis.bandYield.active == 1;
}

void printKeyHint() {
    setTextColour(axisColour);
    printAt(keyHintRow, leftColumn,
            hasBandHistogram() ? g.ui.texts.textPlotBandKeys : g.ui.texts.textPlotKeys);
    setTextColour(textColour);
}

// ---- the sweep ----

PlotAxis frequencyAxis() {
    const SweepPlotData& s = g.analysis.plot.sweep;
    return {s.lowMHz, s.highMHz, plotLeft, plotRight};
}

bool drawnByPoints() {
    // The points array holds plotColumns entries, and addFrequency goes on counting when it is
    // full. Up to 560 frequencies the array is therefore complete; from 561 on only the columns
    // cover the whole sweep.
    return g.analysis.plot.sweep.frequencies <= plotColumns;
}

// The plotted steps as points in increasing frequency, a frequency met
// again (in a sweep that went both ways) with its last SWR.
std::vector<PlotPoint> sortedPoints() {
    const SweepPlotData& s = g.analysis.plot.sweep;
    // pointCount can exceed the array's size in a long sweep, so this may be called only when
    // drawnByPoints() is true, as its callers do.
    std::vector<PlotPoint> points(s.points.begin(),
                                  s.points.begin() + static_cast<long>(s.pointCount));
    // The sort must be stable: equal frequencies then stay in the order run, and the loop below
    // keeps the last of them by overwriting the one before.
    std::stable_sort(points.begin(), points.end(),
                     [](const PlotPoint& a, const PlotPoint& b) { return a.fMHz < b.fMHz; });
    std::vector<PlotPoint> once;
    for (const PlotPoint& p : points) {
        // Steps off the axis are dropped here, so the curves need no horizontal clipping.
        // sweepColumnOf accepts up to half a column beyond either end, which rounds to the edge
        // column.
        if (sweepColumnOf(p.fMHz) < 0) continue;
        if (!once.empty() && once.back().fMHz == p.fMHz)
            once.back() = p;
        else
            once.push_back(p);
    }
    return once;
}

double highestSwr() {
    // Starting from 1 gives a usable scale even without a single valid step. An SWR that is no
    // number fails the comparison and is passed over; in the columns addToExtremes has already
    // left it out.
    double high = 1;
    if (drawnByPoints()) {
        for (const PlotPoint& p : sortedPoints())
            if (p.swr > high) high = p.swr;
        return high;
    }
    for (const PlotColumn& c : g.analysis.plot.sweep.columns)
        if (c.swr.count > 0) high = std::max(high, c.swr.max);
    return high;
}

// An SWR above the top lies on the top edge, marked just above it.
int clampedRow(double swr, double top, int x) {
    // Besides returning the row this draws the mark, so it is called where a value is to be shown,
    // with the pixel column it belongs to. With a top of 10, an SWR of 25 gives plotTop and a
    // short stroke above the frame.
    if (swr > top) {
        drawLine(x, plotTop - 4, x, plotTop - 2, plotLimitColour);
        return plotTop;
    }
    return plotRowOf(swr, top);
}

// The SWR of the curve in every column (NaN where there is none), for the
// band's shade under it.
using ColumnValues = std::array<double, plotColumns>;

void drawPointCurve(double top, ColumnValues& under) {
    const std::vector<PlotPoint> points = sortedPoints();
    const PlotAxis x = frequencyAxis();
    const PlotPoint* before = nullptr;
    for (const PlotPoint& p : points) {
        // A step without a valid SWR breaks the curve: the next valid one starts anew as a single
        // pixel instead of being joined across the gap.
        if (std::isnan(p.swr)) {
            before = nullptr;
            continue;
        }
        const double px = x.pixel(p.fMHz);
        const int y = clampedRow(p.swr, top, static_cast<int>(std::lround(px)));
        if (before != nullptr) {
            const double bx = x.pixel(before->fMHz);
            // The row is clamped by hand here, because clampedRow has already put the mark for
            // this point when it was the current one.
            const int by = std::min(plotRowOf(before->swr, top), plotBottom);
            drawLine(bx, std::max(by, plotTop), px, y, plotCurveColour);
            for (int c = static_cast<int>(std::ceil(bx)); c <= static_cast<int>(px); ++c) {
                // The SWR is interpolated along the line for each whole pixel column it crosses:
                // from SWR 2 at pixel 100 to SWR 3 at pixel 104, column 101 gets 2.25. Two points
                // at the same pixel would divide by zero, so the later one's SWR is taken.
                const double t = px > bx ? (c - bx) / (px - bx) : 1;
                under[static_cast<size_t>(c - plotLeft)] = before->swr + t * (p.swr - before->swr);
            }
        } else {
            drawPixel(px, y, plotCurveColour);
        }
        // The loop stops at the whole part of px, while the point itself may round up: at 104.6 it
        // fills up to 104 and this line fills 105. It also covers a point with no line leading to
        // it.
        under[static_cast<size_t>(std::lround(px) - plotLeft)] = p.swr;
        before = &p;
    }
}

void drawColumnCurve(double top, ColumnValues& under) {
    const auto& columns = g.analysis.plot.sweep.columns;
    // -1 means that no column has been drawn yet, so the first one gets no joining line.
    int beforeY = -1;
    for (int c = 0; c < plotColumns; ++c) {
        const PlotColumn& col = columns[static_cast<size_t>(c)];
        if (col.swr.count == 0) continue;
        const int x = plotLeft + c;
        const int firstY = clampedRow(col.swr.first, top, x);
        // Within a column the steps are reduced to a vertical stroke from least to greatest SWR;
        // this line ties it to the last SWR of the column drawn before. Columns without a valid
        // SWR are skipped.
        if (beforeY >= 0) drawLine(x - 1, beforeY, x, firstY, plotCurveColour);
        drawLine(x, clampedRow(col.swr.min, top, x), x, clampedRow(col.swr.max, top, x),
                 plotCurveColour);
        beforeY = clampedRow(col.swr.last, top, x);
        // The least SWR is the lower end of the stroke, so the shade stops beneath the stroke
        // instead of running into it.
        under[static_cast<size_t>(c)] = col.swr.min;
    }
}

void shadeBand(const SwrBand& band, double top, const ColumnValues& under) {
    const PlotAxis x = frequencyAxis();
    const int from = static_cast<int>(std::lround(x.pixel(band.lowMHz)));
    const int to = static_cast<int>(std::lround(x.pixel(band.highMHz)));
    // The band can reach beyond the axis, as addFrequency hands steps off the axis to the band
    // search as well. The clamp keeps px - plotLeft a valid index into `under`.
    for (int px = std::max(from, plotLeft); px <= std::min(to, plotRight); ++px) {
        const double swr = under[static_cast<size_t>(px - plotLeft)];
        if (std::isnan(swr)) continue;
        drawLine(px, plotBottom, px, std::max(plotRowOf(swr, top) + 1, plotTop), plotBandColour);
    }
}

// ---- the loss of a lossy network ----

double highestLoss() {
    // With no loss above 0 the result is 0 and lossPlotTop takes its smallest scale, 0.5 dB.
    double high = 0;
    if (drawnByPoints()) {
        for (const PlotPoint& p : sortedPoints())
            if (p.lossDb > high) high = p.lossDb;
        return high;
    }
    for (const PlotColumn& c : g.analysis.plot.sweep.columns)
        if (c.lossDb.count > 0) high = std::max(high, c.lossDb.max);
    return high;
}

double lossPlotTop() {
    // A highest loss of 0.7 dB gives a top of 1; above 100 dB, or infinite, the top stays 100 and
    // lossRowOf clamps the curve.
    const double high = highestLoss();
    for (const double top : lossTops)
        if (high <= top) return top;
    return lossTops.back();
}

// A loss beyond the top (nothing reaches the load) lies on the top edge, a
// gain below 0 dB on the bottom edge.
int lossRowOf(double lossDb, double top) {
    // Tested before the row is computed, so an infinite loss is never rounded to an integer. A
    // loss that is no number passes neither test; the callers leave it out.
    if (lossDb >= top) return plotTop;
    if (lossDb <= 0) return plotBottom;
    const PlotAxis y{0, top, plotBottom, plotTop};
    return static_cast<int>(std::lround(y.pixel(lossDb)));
}

// Its numbers right of the frame, drawn before it; ticks inside the right
// edge; its name above the top right corner.
void drawLossScale(double top) {
    setTextColour(plotLossColour);
    for (int k = 0; k <= lossScaleSteps; ++k) {
        // Computed from k instead of added up, so the last tick is exactly the top: a top of 2 dB
        // gives 0, 0.4, 0.8, 1.2, 1.6 and 2.
        const double v = top * k / lossScaleSteps;
        const int y = lossRowOf(v, top);
        drawLine(plotRight - 3, y, plotRight, y, plotLossColour);
        printClipped(cellRowOf(y), lossNumbersColumn, plotNumber(v, 3));
    }
    const std::string& name = g.ui.texts.textPlotLossAxis;
    printClipped(cellRowOf(plotTop) - 1, textColumns + 1 - static_cast<int>(name.size()), name);
    setTextColour(textColour);
}

void drawLossPoints(double top) {
    const PlotAxis x = frequencyAxis();
    const PlotPoint* before = nullptr;
    for (const PlotPoint& p : sortedPoints()) {
        // Loss and SWR are tested separately, so a step may break one curve while the other runs
        // on.
        if (std::isnan(p.lossDb)) {
            before = nullptr;
            continue;
        }
        const double px = x.pixel(p.fMHz);
        const int y = lossRowOf(p.lossDb, top);
        if (before != nullptr)
            drawLine(x.pixel(before->fMHz), lossRowOf(before->lossDb, top), px, y, plotLossColour);
        else
            drawPixel(px, y, plotLossColour);
        before = &p;
    }
}

void drawLossColumns(double top) {
    const auto& columns = g.analysis.plot.sweep.columns;
    int beforeY = -1;
    for (int c = 0; c < plotColumns; ++c) {
        const PlotExtremes& loss = columns[static_cast<size_t>(c)].lossDb;
        if (loss.count == 0) continue;
        const int x = plotLeft + c;
        if (beforeY >= 0) drawLine(x - 1, beforeY, x, lossRowOf(loss.first, top), plotLossColour);
        drawLine(x, lossRowOf(loss.min, top), x, lossRowOf(loss.max, top), plotLossColour);
        beforeY = lossRowOf(loss.last, top);
    }
}

void drawLossCurve(double top) {
    if (drawnByPoints())
        drawLossPoints(top);
    else
        drawLossColumns(top);
}

void printLossFigures() {
    const RunTally& t = g.analysis.runTally;
    // An infinite figure is shown as "-" too, not with the sign for infinity that plotNumber would
    // give.
    const auto figure = [](double v) { return std::isfinite(v) ? plotNumber(v, 3) : "-"; };
    const double mean = t.stepsRun > 0 ? t.lossSumDb / t.stepsRun : std::nan("");
    setTextColour(plotLossColour);
    printAt(figuresRow, leftColumn,
            filledText(g.ui.texts.textPlotLossFigures,
                       {figure(t.stepsRun > 0 ? t.worstLossDb : std::nan("")), figure(mean)}));
    setTextColour(textColour);
}

void drawFrequencyLabels() {
    const SweepPlotData& s = g.analysis.plot.sweep;
    const PlotAxis x = frequencyAxis();
    const std::string low = plotNumber(s.lowMHz);
    const std::string high = plotNumber(s.highMHz);
    printAt(axisNumberRow, cellColumnOf(plotLeft), low);
    const int highColumn = cellColumnOf(plotRight) - static_cast<int>(high.size()) + 1;
    printAt(axisNumberRow, highColumn, high);
    // Aims at about six divisions or fewer: 14 to 15 MHz wants 0.167 and gets 0.2, so the lines
    // start at 14 and 14.2. The axis is never empty, so the step is above 0.
    const double step = roundStep((s.highMHz - s.lowMHz) / 6);
    int freeFrom = cellColumnOf(plotLeft) + static_cast<int>(low.size()) + 1;
    for (double f = std::ceil(s.lowMHz / step) * step; f < s.highMHz; f += step) {
        const int px = static_cast<int>(std::lround(x.pixel(f)));
        dottedVertical(px, plotTop, gridColour);
        drawLine(px, plotBottom + 1, px, plotBottom + 3, axisColour);
        const std::string label = plotNumber(f);
        const int column = cellColumnOf(px) - static_cast<int>(label.size()) / 2;
        // The ends of the axis are printed first and have priority. A label in between is printed
        // only if a blank remains on both sides; freeFrom is the first column still open to it.
        // Its tick and dotted line are drawn in either case.
        if (column >= freeFrom && column + static_cast<int>(label.size()) < highColumn) {
            printAt(axisNumberRow, column, label);
            freeFrom = column + static_cast<int>(label.size()) + 1;
        }
    }
    printAt(axisNameRow, cellColumnOf(plotRight) - 2, "MHz");
}

void markF0() {
    const SweepPlotData& s = g.analysis.plot.sweep;
    // This is the f0 saved when the sweep started, not the network's present one. Off the axis the
    // column is -1 and only the line of text above the plot is printed.
    const int column = sweepColumnOf(s.f0MHz);
    setTextColour(f0Colour);
    printAt(designFrequencyRow, leftColumn, "f0 " + plotNumber(s.f0MHz) + " MHz");
    if (column >= 0) {
        const int px = plotLeft + column;
        // Four strokes, 1, 3, 5 and 7 pixels wide from top to bottom, make a triangle pointing up
        // at f0.
        for (int d = 0; d <= 3; ++d)
            drawLine(px - d, plotBottom + 2 + d, px + d, plotBottom + 2 + d, f0Colour);
        printAt(axisNameRow, cellColumnOf(px) - 1, "f0");
    }
    setTextColour(textColour);
}

void printBand(const std::optional<SwrBand>& band) {
    const LanguageTexts& t = g.ui.texts;
    setTextColour(plotLimitColour);
    // The band is also missing when the sweep went both ways and kept no steps, since
    // sweepPlotBand then has nothing to search.
    if (band)
        printAt(bandRow, leftColumn,
                filledText(t.textPlotBand, {plotNumber(band->lowMHz), plotNumber(band->highMHz),
                                            plotNumber(static_cast<double>(band->steps), 15)}));
    else
        printAt(bandRow, leftColumn, t.textPlotNoBand);
    setTextColour(textColour);
}

void drawSweepPlot() {
    const AnalysisState& a = g.analysis;
    printTitle(filledText(g.ui.texts.textPlotSweepTitle,
                          {plotNumber(a.sweepStartMHz), plotNumber(a.sweepStopMHz),
                           plotNumber(a.sweepStepMHz), plotNumber(a.plot.sweep.frequencies, 15)}));
    const double top = sweepPlotTop();
    const std::optional<SwrBand> band = sweepPlotBand();
    // The curve is drawn once to learn its SWR in every column, the shade
    // goes in under it, and the curve is drawn again over shade and grid.
    ColumnValues under;
    // Not a number stands for a column the curve does not reach, and shadeBand leaves it unshaded.
    under.fill(std::numeric_limits<double>::quiet_NaN());
    if (drawnByPoints())
        drawPointCurve(top, under);
    else
        drawColumnCurve(top, under);
    if (band) shadeBand(*band, top, under);
    drawSwrGrid(top);
    drawFrequencyLabels();
    // Drawn after the grid: for a top above 2 the grid has its own line at SWR 2 with dots at the
    // same pixels, which this one must cover.
    dottedHorizontal(plotRowOf(2, top), plotLimitColour);
    const bool showsLoss = a.runTally.lossShown;
    const double lossTop = showsLoss ? lossPlotTop() : 0;
    if (showsLoss) drawLossScale(lossTop);
    drawFrame();
    if (showsLoss) drawLossCurve(lossTop);
    if (drawnByPoints())
        drawPointCurve(top, under);
    else
        drawColumnCurve(top, under);
    // sweepPlotTop picks a top not below the highest SWR wherever it can, so this message appears
    // only at the largest top, 10.
    if (highestSwr() > top) {
        setTextColour(plotLimitColour);
        printAt(designFrequencyRow, middleColumn,
                filledText(g.ui.texts.textPlotAboveTop, {plotNumber(top)}));
    }
    markF0();
    printBand(band);
    if (showsLoss) printLossFigures();
    printKeyHint();
}

// ---- the Monte Carlo run ----

std::string tolerance(double fraction) {
    return plotNumber(100 * fraction, 4);
}

void drawYieldLine(double swr, double within, double trials, double top, int row) {
    const PlotAxis x{1, top, plotLeft, plotRight};
    // A limit beyond the axis keeps its label, placed at the right edge, but gets no line: with a
    // top of 2 this holds for the yield at SWR 3.
    const int px = static_cast<int>(std::lround(x.pixel(std::min(swr, top))));
    const std::string label =
        "\xF3" + plotNumber(swr) + " " + (trials > 0 ? percentText(within / trials) : "-");
    setTextColour(plotLimitColour);
    int column = cellColumnOf(px) + 1;
    // A label that would run past the last text column goes to the left of the line instead.
    if (column + static_cast<int>(label.size()) > textColumns + 1)
        column = cellColumnOf(px) - static_cast<int>(label.size());
    printClipped(row, column, label);
    setTextColour(textColour);
    // The line starts at the middle of its label's text row. The three calls use rows 2, 3 and 4,
    // so neighbouring labels cannot overwrite each other.
    if (swr <= top) dottedVertical(px, row * cellHeight - cellHeight / 2, plotLimitColour);
}

// What the histogram shows: the trials' SWR at f0, or their worst SWR over
// the band.
struct TrialFigures {
    // shownTrialFigures fills these by position, and the fields after the histogram are alike in
    // type, so a change of their order here must be made in both of its returns; the compiler
    // would not notice a swap.
    SwrHistogram histogram;
    double withinSwr15 = 0;
    double withinSwr2 = 0;
    double withinSwr3 = 0;
    double trials = 0;
    double worstSwr = 0;
    double bestSwr = 0;
};

TrialFigures shownTrialFigures() {
    const AnalysisState& a = g.analysis;
    if (hasBandHistogram() && a.bandYield.plotShowsBand == 1) {
        const BandYieldState& y = a.bandYield;
        return {histogramOf(y.bins, y.worstSwr),
                y.withinSwr15,
                y.withinSwr2,
                y.withinSwr3,
                y.trials,
                y.worstSwr,
                y.bestSwr};
    }
    const RunTally& t = a.runTally;
    return {trialHistogram(), t.withinSwr15, t.withinSwr2, t.withinSwr3,
            t.stepsRun,       t.worstSwr,    t.bestSwr};
}

void printTrialFigures(const TrialFigures& f) {
    const LanguageTexts& words = g.ui.texts;
    const std::string worst = f.trials > 0 ? plotNumber(f.worstSwr, 4) : "-";
    const std::string best = std::isfinite(f.bestSwr) ? plotNumber(f.bestSwr, 4) : "-";
    const BandYieldState& y = g.analysis.bandYield;
    if (hasBandHistogram() && y.plotShowsBand == 1) {
        printAt(figuresRow, leftColumn,
                filledText(words.textPlotBandFigures, {plotNumber(y.lowMHz), plotNumber(y.highMHz),
                                                       worst, best, plotNumber(f.trials, 15)}));
        return;
    }
    printAt(figuresRow, leftColumn,
            filledText(words.textPlotTrialFigures, {worst, best, plotNumber(f.trials, 15)}));
}

void drawTrialPlot() {
    const AnalysisState& a = g.analysis;
    const RunTally& t = a.runTally;
    const LanguageTexts& words = g.ui.texts;
    printTitle(filledText(words.textPlotTrialTitle,
                          {tolerance(a.tolZ), tolerance(a.tolC), tolerance(a.tolL),
                           tolerance(a.tolLineLength), tolerance(a.tolLineImpedance),
                           plotNumber(a.trialCount, 15), plotNumber(t.stepsRun, 15)}));
    const TrialFigures f = shownTrialFigures();
    const SwrHistogram& h = f.histogram;
    const double most = *std::max_element(h.counts.begin(), h.counts.end());
    // A fifth of the fullest bin is rounded up to a round step, and five such steps make the axis:
    // 137 trials want 27.4, get 50, and the top is 250. An empty histogram still gets a top of 1.
    const double countTop = std::max(1.0, roundStep(std::max(most, 1.0) / 5) * 5);
    const double countStep = countTop / 5;
    const PlotAxis counts{0, countTop, plotBottom, plotTop};
    for (int k = 0; k <= 5; ++k) {
        const int y = static_cast<int>(std::lround(counts.pixel(k * countStep)));
        if (k > 0 && k < 5) dottedHorizontal(y, gridColour);
        const std::string label = plotNumber(k * countStep, 6);
        printClipped(cellRowOf(y), verticalNumbersEnd - static_cast<int>(label.size()), label);
    }
    printAt(cellRowOf(plotTop) - 1, leftColumn, words.textPlotCountAxis);
    // 560 columns over 40 bins give 14 pixels each; a bar fills 13 of them and leaves one as a
    // gap.
    constexpr int binWidth = plotColumns / histogramBins;
    for (int i = 0; i < histogramBins; ++i) {
        const double n = h.counts[static_cast<size_t>(i)];
        if (n <= 0) continue;
        const int x1 = plotLeft + i * binWidth;
        // A bin with even one trial is drawn at least two rows high, so it does not vanish beside
        // a bin with thousands.
        const int y = std::min(static_cast<int>(std::lround(counts.pixel(n))), plotBottom - 1);
        // histogramOf adds the trials beyond the top to the last bin, so its whole bar takes the
        // limit colour, including those that lie within the axis.
        const bool over = i == histogramBins - 1 && h.overflow > 0;
        for (int row = y; row <= plotBottom; ++row)
            drawLine(x1, row, x1 + binWidth - 2, row, over ? plotLimitColour : plotBarColour);
    }
    // The SWR axis.
    const PlotAxis swr{1, h.top, plotLeft, plotRight};
    const double step = swrTickStep(h.top);
    for (double s = 1; s <= h.top + 1e-9; s += step) {
        const int px = static_cast<int>(std::lround(swr.pixel(s)));
        drawLine(px, plotBottom + 1, px, plotBottom + 3, axisColour);
        const std::string label = plotNumber(s, 3);
        printClipped(axisNumberRow, cellColumnOf(px) - static_cast<int>(label.size()) / 2, label);
    }
    printAt(axisNameRow, cellColumnOf(plotRight) - 2, words.textPlotSwrAxis);
    drawFrame();
    drawYieldLine(1.5, f.withinSwr15, f.trials, h.top, 2);
    drawYieldLine(2, f.withinSwr2, f.trials, h.top, 3);
    drawYieldLine(3, f.withinSwr3, f.trials, h.top, 4);
    if (h.overflow > 0) {
        setTextColour(plotLimitColour);
        printAt(axisNameRow, middleColumn,
                filledText(words.textPlotAboveTop, {plotNumber(h.top)}) + ": " +
                    plotNumber(h.overflow, 15));
    }
    setTextColour(textColour);
    printTrialFigures(f);
    printKeyHint();
}

} // namespace

int plotRowOf(double swr, double top) {
    // `top` must be above 1. The row is not clamped: an SWR above the top gives a row above
    // plotTop. With a top of 3, SWR 2 lies halfway up.
    const PlotAxis y{1, top, plotBottom, plotTop};
    return static_cast<int>(std::lround(y.pixel(swr)));
}

double sweepPlotTop() {
    const double high = highestSwr();
    for (const double top : sweepTops)
        if (high <= top) return top;
    return sweepTops.back();
}

void drawRunPlot() {
    // Clears the whole screen and leaves the viewport whole; saving and restoring what was there
    // is up to the caller, as showRunPlot does.
    setViewportWhole();
    clearViewport();
    setTextColour(textColour);
    if (g.analysis.runTally.kind == RunKind::sweep)
        drawSweepPlot();
    else
        drawTrialPlot();
}

void showRunPlot() {
    // beginPlotData takes this flag back and finishPlotData sets it, so a plot half filled by a
    // run is never shown.
    if (!g.analysis.plot.runFinished) {
        beep();
        return;
    }
    PlatformState& p = g.platform;
    // A copy, taken before the plot changes colours and position, and put back at the end.
    const TextState text = p.text;
    setViewportWhole();
    // The viewport must be whole first, since the corners are given for the full screen, and the
    // capture must come before drawRunPlot clears it.
    captureImage(0, 0, screenWidth - 1, screenHeight - 1, g.analysis.plot.coveredScreen);
    drawRunPlot();
    for (;;) {
        const std::string key = readKey();
        // Without a band histogram B is not special and closes the plot like other keys.
        if (key == "B" && hasBandHistogram()) {
            // B switches between the f0 and the band histogram.
            g.analysis.bandYield.plotShowsBand = g.analysis.bandYield.plotShowsBand == 1 ? 0 : 1;
            drawRunPlot();
            continue;
        }
        if (key != "W") break;
        printScreen();
        setViewportWhole();
    }
    setViewportWhole();
    // The viewport is whole again at this point, so the image lands where it was captured; the
    // chart's viewport is set last, after the screen and the text state are back.
    putImage(0, 0, g.analysis.plot.coveredScreen, PutMode::replace);
    p.text = text;
    setChartViewport();
}

} // namespace velmora
