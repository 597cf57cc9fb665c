// The dialog of automatic matching (ctrl-L).
//
//   askMatchKind ...... L, S (then O or C) or Q, each echoed for a second;
//                       Esc ends the dialog in either question
//   chooseSolution .... digits show the solutions in place of the network,
//                       and the title their end point; Enter keeps the one
//                       shown, Esc the old network
//   showNoSolution .... the message for three seconds, with a beep
//   synthesiseMatch ... the refusal, the questions, the solutions
//
// A solution is shown as the undo history shows a state: the old network
// taken off the chart, the solution's elements (with the Q new L and C
// get, which the L-networks are solved with) in rows 1 and 2 (the rows
// after them kept as they were) evaluated from the start point, the element
// list printed from the tables. Esc shows the state taken before the first
// digit, with its panel rows as the screen had them, and puts back the
// readout, the selection and the mark position that showing changed.

#include "matching/synthesis_dialog.h"

#include "chart/band_view.h"
#include "chart/end_point_title.h"
#include "chart/network_history.h"
#include "matching/panel_view.h"
#include "network/element_quality.h"
#include "network/match_synthesis.h"
#include "network/program_constants.h"
#include "platform/keyboard.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "program/program.h"
#include "ui/language.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

namespace {

constexpr double noSolutionSeconds = 3;
constexpr char enterKey = 13;
constexpr char escapeKey = 27;

// One key, read without echo; an extended key counts by its first code.
char readAnswerKey() {
    const std::string key = readKey();
    return key.empty() ? '\0' : key[0];
}

// The question in row 22, the answer echoed in row 23 as the start-point
// dialog does, then the pause of a second.
char askOneKey(std::string_view question) {
    clearPromptArea();
    printPromptRow(promptFirstRow, question);
    const char key = readAnswerKey();
    printPromptRow(promptSecondRow, std::string("     ->") + key);
    waitSeconds(1);
    return key;
}

// O or C, asked until it is one of them; Esc ends the dialog with a beep, as
// a key other than L, S or Q does in the first question.
std::optional<MatchKind> askStubEnd() {
    for (;;) {
        const char key = askOneKey(g.ui.texts.textMatchStubPrompt);
        if (key == 'O') return MatchKind::openStub;
        if (key == 'C') return MatchKind::shortedStub;
        beep();
        if (key == escapeKey) return std::nullopt;
    }
}

// L, S or Q; any other key ends the dialog with a beep.
std::optional<MatchKind> askMatchKind() {
    switch (askOneKey(g.ui.texts.textMatchKindPrompt)) {
    case 'L':
        return MatchKind::lNetwork;
    case 'S':
        return askStubEnd();
    case 'Q':
        return MatchKind::quarterWave;
    default:
        beep();
        return std::nullopt;
    }
}

MatchProblem currentProblem() {
    const auto& start = g.network.nodeTable[0];
    return {{start[node::gammaRe], start[node::gammaIm]},
            g.network.z0Ohm,
            g.network.f0MHz,
            g.network.lightSpeed,
            pi,
            elementQuality(g.network.newInductorQuality),
            elementQuality(g.network.newCapacitorQuality)};
}

// The network with the solution in rows 1 and 2 (row 1 alone for a single
// element) in place of its elements; its panel rows are printed from the
// tables when it is shown.
NetworkSnapshot withSolution(const NetworkSnapshot& network, const MatchSolution& s) {
    NetworkSnapshot shown = network;
    shown.elementCount = s.elementCount;
    for (size_t i = 0; i < static_cast<size_t>(s.elementCount); ++i) {
        const MatchElement& e = s.elements[i];
        auto& row = shown.elementTable[i + 1];
        row[field::kindCode] = e.kindCode;
        row[field::value] = e.value;
        row[field::connectionCode] = e.connectionCode;
        row[field::spare3] = e.quality;
        shown.elementParams[i + 1] = {e.impedanceParam, e.velocityFactor, e.attenuationDbPerM};
    }
    shown.referenceRows = {};
    shown.elementRows = {};
    return shown;
}

// The count, and after it the number of the solution shown (0: none).
void showCount(int count, int shownNumber) {
    const std::string n = std::to_string(count);
    std::string text = filledText(g.ui.texts.textMatchCount, {n, n});
    if (shownNumber > 0) text += " " + std::to_string(shownNumber);
    printPromptRow(promptFirstRow, text);
}

void chooseSolution(const MatchSolutions& all) {
    const NetworkSnapshot original = currentNetworkSnapshot();
    const PanelView originalView = capturePanelView();
    int shown = 0;
    clearPromptArea();
    showCount(all.count, shown);
    printPromptRow(promptSecondRow, g.ui.texts.textMatchKeys);
    for (;;) {
        // The band view and the title follow the network shown, before the
        // next key.
        redrawBandViewIfChanged();
        showDueEndPointTitle();
        const char key = readAnswerKey();
        if (key == enterKey) return;
        if (key == escapeKey) {
            if (shown == 0) return;
            showNetworkSnapshot(original);
            restorePanelView(originalView);
            return;
        }
        const int number = key - '0';
        if (number < 1 || number > all.count) {
            beep();
            continue;
        }
        showNetworkSnapshot(withSolution(original, all.solutions[static_cast<size_t>(number - 1)]));
        shown = number;
        showCount(all.count, shown);
    }
}

} // namespace

void showNoSolution() {
    clearPromptArea();
    beep();
    printPromptRow(promptFirstRow, g.ui.texts.textMatchNone);
    waitSeconds(noSolutionSeconds);
}

void synthesiseMatch() {
    if (g.network.nodeTable[0][node::drawn] == 0) {
        beep();
        return;
    }
    savePromptArea();
    g.ui.promptAreaSaved = 1;
    if (const std::optional<MatchKind> kind = askMatchKind()) {
        const MatchSolutions all = matchSolutions(*kind, currentProblem());
        if (all.count == 0) {
            showNoSolution();
        } else {
            chooseSolution(all);
        }
    }
    restorePromptArea();
}

} // namespace velmora
