// The table of main-loop keys. Upper and lower case are different keys; the
// cursor keys are handled by the loop itself.

#include "shell/command_keys.h"

#include "analysis/frequency_sweep.h"
#include "analysis/run_plot.h"
#include "calculator/calculator.h"
#include "chart/cursor_readout.h"
#include "chart/element_deletion.h"
#include "chart/marks.h"
#include "chart/measured_start.h"
#include "chart/network_history.h"
#include "chart/reference_settings.h"
#include "chart/regulation.h"
#include "chart/start_point.h"
#include "matching/optimise_dialog.h"
#include "matching/synthesis_dialog.h"
#include "output/element_listing.h"
#include "output/hardcopy.h"
#include "output/schematic.h"
#include "platform/keyboard.h"
#include "program/program.h"
#include "shell/main_loop.h"
#include "shell/network_files.h"

#include <array>

namespace velmora {

namespace {

struct CommandKey {
    char key;
    CommandHandler handler;
};

// A CommandHandler takes no arguments, so the element number is fixed as a template parameter:
// raise<3> is a plain function that calls raiseValue(3).
template <int k> void raise() {
    raiseValue(k);
}
template <int k> void lower() {
    lowerValue(k);
}
template <int k> void raiseParam() {
    raiseImpedanceParam(k);
}
template <int k> void lowerParam() {
    lowerImpedanceParam(k);
}

void frequencyUp() {
    stepFrequencyUp();
    // Cleared after the step, so an evaluation still pending from earlier keys, or requested by
    // the step itself, is dropped: passOnce will not run evaluateCascade for it, and
    // commitAfterChange is no longer held back.
    g.network.evalPending = 0;
}
void frequencyDown() {
    stepFrequencyDown();
    g.network.evalPending = 0;
}

// clang-format off
constexpr auto commandKeys = std::to_array<CommandKey>({
    {7, showRunPlot},       // ctrl-G
    {16, askPointsPerArc},  // ctrl-P
    {18, loadNetwork},      // ctrl-R
    {19, saveNetwork},      // ctrl-S
    {20, askMeasuredStart}, // ctrl-T
    {15, optimiseBand}, // ctrl-O
    {12, synthesiseMatch}, // ctrl-L
    {25, redoNetworkChange}, // ctrl-Y
    {26, undoNetworkChange}, // ctrl-Z
    {'T', markCircle},
    {'t', eraseLastCircle},
    {'+', frequencyUp},
    {'-', frequencyDown},
    {'=', drawSchematic},
    {'A', raise<1>},      {'Z', lower<1>},      {'S', raise<2>},      {'X', lower<2>},
    {'D', raise<3>},      {'C', lower<3>},      {'F', raise<4>},      {'V', lower<4>},
    {'G', raise<5>},      {'B', lower<5>},      {'H', raise<6>},      {'N', lower<6>},
    {'J', raise<7>},      {'M', lower<7>},      {'K', raise<8>},      {',', lower<8>},
    {'a', raiseParam<1>}, {'z', lowerParam<1>}, {'s', raiseParam<2>}, {'x', lowerParam<2>},
    {'d', raiseParam<3>}, {'c', lowerParam<3>}, {'f', raiseParam<4>}, {'v', lowerParam<4>},
    {'g', raiseParam<5>}, {'b', lowerParam<5>}, {'h', raiseParam<6>}, {'n', lowerParam<6>},
    {'j', raiseParam<7>}, {'m', lowerParam<7>}, {'k', raiseParam<8>}, {';', lowerParam<8>},
    {'^', eraseMarks},
    {'P', toggleGammaPanelMode},
    {'O', cycleImpedancePanelMode},
    {'I', askStartPoint},
    {'Y', markPoint},
    {'W', printScreen},
    {'U', showElementListing},
    {'!', runFrequencySweep},
    {'$', runCalculator},
    {'r', restartCommand},
    {'q', quitProgram},
});
// clang-format on

// The regulation keys of the table, element by element.
constexpr std::string_view raiseKeys = "ASDFGHJK";
// In these strings the key of element k stands at index k - 1 and must agree with commandKeys,
// which nothing checks: index 2 here is 'C', bound there to lower<3>. Change both together.
constexpr std::string_view lowerKeys = "ZXCVBNM,";
constexpr std::string_view raiseParamKeys = "asdfghjk";
constexpr std::string_view lowerParamKeys = "zxcvbnm;";

} // namespace

// The reverse of the table lookup: the two flags pick a string and k picks the key in it. For k =
// 8 with raise false and impedanceParam true the result is ';', the key of lowerParam<8>.
char regulationKey(int k, bool raise, bool impedanceParam) {
    const std::string_view keys = impedanceParam ? (raise ? raiseParamKeys : lowerParamKeys)
                                                 : (raise ? raiseKeys : lowerKeys);
    // The index is not checked, so k must be 1 to 8; k = 0 would become a huge size_t.
    return keys[static_cast<size_t>(k - 1)];
}

// Only looks the handler up; passOnce runs it. The nullptr for an empty key matters there: it lets
// the pass go on to the pending evaluation and the title.
CommandHandler commandForKey(std::string_view keyText) {
    // An extended key arrives as a zero character followed by its scan code. Delete is the only
    // one with a command here, as passOnce gives cursor keys to moveCursorForKey first.
    if (keyText.size() == 2 && keyText[0] == '\0')
        return keyText[1] == scanDelete ? deleteElement : nullptr;
    if (keyText.size() != 1) return nullptr;
    // The match is exact, so 'A' finds raise<1> and 'a' finds raiseParam<1>. The first match wins:
    // a second entry for the same character would never run.
    for (const CommandKey& c : commandKeys)
        if (c.key == keyText[0]) return c.handler;
    return nullptr;
}

} // namespace velmora
