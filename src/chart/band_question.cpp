/*
 * Asks for a band in two loops, first the lower and then the upper edge, beeping and asking again
 * until the number is acceptable; both read the answer that the entry field leaves in g.ui.
 */
#include "chart/band_question.h"

#include "platform/timing.h"
#include "program/program.h"
#include "ui/entry_field.h"
#include "ui/language.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

#include <cmath>
#include <string_view>

namespace velmora {

namespace {

double askBandEdge(std::string_view prompt) {
    printPromptRow(promptFirstRow, prompt);
    readNumberAfterLabel("f=");
    return g.ui.inputValue;
}

} // namespace

std::optional<BandEdges> askBandEdges() {
    const LanguageTexts& t = g.ui.texts;
    BandEdges edges;
    for (;;) {
        edges.lowMHz = askBandEdge(t.textOptimiseLowPrompt);
        // Tested on the typed text before the value is judged, so an empty answer leaves the
        // question instead of beeping.
        if (g.ui.inputText.empty()) return std::nullopt;
        if (edges.lowMHz > 0 && std::isfinite(edges.lowMHz)) break;
        beep();
    }
    for (;;) {
        edges.highMHz = askBandEdge(t.textOptimiseHighPrompt);
        if (edges.highMHz > edges.lowMHz && std::isfinite(edges.highMHz)) return edges;
        beep();
    }
}

} // namespace velmora
