/*
 * Puts the result of the last run into one line of text and shows it in the window title.
 * showRunSummary calls runSummary, which chooses the sweep or the Monte Carlo wording by the
 * tally's kind and then appends the words for an early ending. The sentences are templates from
 * g.ui.texts, filled with numbers already turned into text, and the tally is read from g, so it
 * has to be complete before the call.
 */
#include "analysis/run_summary.h"

#include "analysis/band_yield.h"
#include "platform/window_title.h"
#include "program/program.h"
#include "ui/language.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace velmora {

namespace {

// A run that ended as done leaves the switch for the empty view, so runSummary can append the
// result without a test.
std::string_view endingWords(RunEnding ending) {
    switch (ending) {
    case RunEnding::escape:
        return g.ui.texts.textRunEscape;
    case RunEnding::bufferFull:
        return g.ui.texts.textRunBufferFull;
    case RunEnding::done:
        break;
    }
    return {};
}

// Few digits: the line is read at a glance in the window title.
std::string shortNumber(double v, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    return text;
}

// %g changes to an exponent once a number has more digits than asked for: 1000000 at 6 digits
// would read 1e+06. With 15 digits, whole counts below 10^15 stay plain.
std::string countText(double count) {
    return shortNumber(count, 15);
}

std::string sweepSummary(const RunTally& t) {
    const AnalysisState& a = g.analysis;
    const LanguageTexts& words = g.ui.texts;
    std::string s = filledText(
        words.textSweepSummary,
        {shortNumber(a.sweepStartMHz, 10), shortNumber(a.sweepStopMHz, 10), countText(t.stepsRun)});
    if (std::isfinite(t.bestSwr))
        s += filledText(words.textSweepBest,
                        {shortNumber(t.bestSwr, 3), shortNumber(t.bestSwrMHz, 10)});
    // The mean is the sum over stepsRun, hence the test for zero. A single infinite or NaN loss
    // makes the sum not finite, and the whole sentence is then left out.
    if (t.lossShown && t.stepsRun > 0 && std::isfinite(t.lossSumDb))
        s += filledText(words.textSweepLoss,
                        {shortNumber(t.worstLossDb, 3), shortNumber(t.lossSumDb / t.stepsRun, 3)});
    return s;
}

std::string monteCarloSummary(const RunTally& t) {
    const LanguageTexts& words = g.ui.texts;
    std::string s = filledText(words.textMonteCarloSummary, {countText(t.stepsRun)});
    // Without a trial there is no yield to divide out, so the count stands alone, without the band
    // yield either.
    if (t.stepsRun == 0) return s;
    char yield[32];
    // For example, 262 of 300 trials within the limit give 87.33, shown as 87.3%.
    std::snprintf(yield, sizeof yield, "%.1f%%", 100 * t.withinSwr2 / t.stepsRun);
    s += filledText(words.textMonteCarloYield, {yield});
    if (std::isfinite(t.worstSwr))
        s += filledText(words.textMonteCarloWorst, {shortNumber(t.worstSwr, 3)});
    return s + bandYieldSummary();
}

} // namespace

std::string runSummary() {
    const RunTally& t = g.analysis.runTally;
    std::string s = t.kind == RunKind::sweep ? sweepSummary(t) : monteCarloSummary(t);
    s += endingWords(t.ending);
    return s;
}

void showRunSummary() {
    g.analysis.lastRunSummary = runSummary();
    g.network.titleDue = 0;
    setWindowTitle(g.analysis.lastRunSummary);
}

} // namespace velmora
