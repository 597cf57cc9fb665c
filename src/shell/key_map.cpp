// The key map. Upper and lower case are different keys. Its rows follow the
// help pages: the first page's lines from top to bottom, then the keys the
// first page does not name, whose lines make the second page in this order.

#include "shell/key_map.h"

#include "analysis/frequency_sweep.h"
#include "analysis/monte_carlo.h"
#include "analysis/network_export.h"
#include "analysis/run_plot.h"
#include "calculator/calculator.h"
#include "chart/band_view.h"
#include "chart/cursor_readout.h"
#include "chart/element_deletion.h"
#include "chart/element_editor.h"
#include "chart/marks.h"
#include "chart/measured_start.h"
#include "chart/network_history.h"
#include "chart/picture_file.h"
#include "chart/quality_dialog.h"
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
#include "ui/help_pages.h"

#include <array>
#include <utility>

namespace velmora {

namespace {

// A cursor key moves the cursor and defers the readout.
template <void (*move)()> void cursorKey() {
    move();
    // passOnce checks this flag on a later pass without a cursor key. With no button held it
    // clears the flag, runs readoutAtCursor and returns, so a key read in that pass has only that
    // effect.
    g.shell.cursorMoved = 1;
}

// A handler takes no arguments, so the overlay's number is a template argument: each k makes a
// function of its own, and F1 to F3 pass 0 to 2.
template <int16_t k> void overlayKey() {
    toggleOverlay(k);
}

void frequencyUp() {
    stepFrequencyUp();
    // Cleared after the step, so passOnce runs no evaluateCascade for a request still standing at
    // this point. commitAfterChange also holds back the undo step while the flag is 1.
    g.network.evalPending = 0;
}
void frequencyDown() {
    stepFrequencyDown();
    g.network.evalPending = 0;
}

// The regulation of element k + 1 by one step.
template <void (*step)(int), int k> void regulate() {
    // k counts from 0, like the tables below, while the steps count elements from 1: k = 7
    // regulates element 8.
    step(k + 1);
}
// The caller names step, and the compiler deduces k... from the sequence, whose value is never
// read. With 0..7 the result holds regulate<step, 0> to regulate<step, 7>. A shorter sequence
// would still compile and leave null handlers at the end of the array.
template <void (*step)(int), int... k>
constexpr std::array<CommandHandler, 8> regulationOf(std::integer_sequence<int, k...> /*unused*/) {
    return {regulate<step, k>...};
}
constexpr auto elements = std::make_integer_sequence<int, 8>{};
// Index i serves element i + 1 in all four tables, so raising[0] calls raiseValue(1).
// regulationKey finds a key by comparing these function pointers, so a regulation key must be
// bound to the table entry itself, not to a wrapper around it.
constexpr auto raising = regulationOf<raiseValue>(elements);
constexpr auto lowering = regulationOf<lowerValue>(elements);
constexpr auto raisingParam = regulationOf<raiseImpedanceParam>(elements);
constexpr auto loweringParam = regulationOf<lowerImpedanceParam>(elements);

// The control code of an upper-case letter A..Z: 'A' gives 1, 'T' gives 84 - 65 + 1 = 20, 'Z'
// gives 26. Some letters share their code with another key: 'H' gives 8 (backspace), 'I' 9 (tab)
// and 'M' 13 (enter).
constexpr int ctrl(char letter) {
    return letter - 'A' + 1;
}

// The null line marks the binding as one of the first page. describedOnce then demands a row from
// 5 to 23, and otherKeysPageLines passes the binding over.
constexpr KeyBinding firstPage(std::string_view name, KeySource source, int code,
                               CommandHandler handler, int row) {
    return {name, source, code, handler, row, nullptr};
}
// Only the address of the line is kept, so the line must outlive the table. The constants below
// do, and a temporary must not be passed here.
constexpr KeyBinding otherPage(std::string_view name, KeySource source, int code,
                               CommandHandler handler, const KeyHelpLine& line) {
    return {name, source, code, handler, 0, &line};
}

// The lines of the second help page.
constexpr KeyHelpLine mouseLine{"mouse     ->  click/drag: cursor; wheel: regulation",
                                "mouse     ->  clic/trascina: cursore; rotella: reg."};
constexpr KeyHelpLine measuredStartLine{"<ctrl-T>  ->  start point from a measured load",
                                        "<ctrl-T>  ->  Zstart da un carico misurato"};
constexpr KeyHelpLine deletionLine{"<Del>     ->  delete the element * (or the last)",
                                   "<Del>     ->  cancella l'elemento * (o l'ultimo)"};
constexpr KeyHelpLine qualityLine{"<ctrl-Q>  ->  Q of the element * (or of all L, C)",
                                  "<ctrl-Q>  ->  Q dell'elemento * (o di tutte L, C)"};
// Shared by ctrl-Z and ctrl-Y. Lines are told apart by address, not by text, so keys that share a
// line must refer to the same object and stand next to each other in the map.
constexpr KeyHelpLine historyLine{"<ctrl-Z/Y>  ->  undo / redo a change of the network",
                                  "<ctrl-Z/Y>  ->  annulla / ripristina una modifica"};
constexpr KeyHelpLine synthesisLine{"<ctrl-L>  ->  automatic matching of the load to Z0",
                                    "<ctrl-L>  ->  adattamento automatico a Z0"};
constexpr KeyHelpLine optimiserLine{"<ctrl-O>  ->  optimisation over a frequency band",
                                    "<ctrl-O>  ->  ottimizzazione in una banda"};
constexpr KeyHelpLine bandViewLine{"<ctrl-B>  ->  the end point's locus over a band",
                                   "<ctrl-B>  ->  luogo del punto finale in una banda"};
constexpr KeyHelpLine runPlotLine{"<ctrl-G>  ->  plot of the last sweep / MonteCarlo",
                                  "<ctrl-G>  ->  grafico dell'ultimo sweep/MonteCarlo"};
constexpr KeyHelpLine exportLine{"<ctrl-E>  ->  export: SPICE netlist or Touchstone",
                                 "<ctrl-E>  ->  esporta: netlist SPICE o Touchstone"};
constexpr KeyHelpLine helpLine{"<F4>      ->  this help; F4 again turns the page",
                               "<F4>      ->  aiuto; ancora F4 gira la pagina"};
constexpr KeyHelpLine pictureLine{"<F12>     ->  picture of the screen to a file",
                                  "<F12>     ->  immagine dello schermo su file"};

using enum KeySource;

// clang-format off
constexpr auto keys = std::to_array<KeyBinding>({
    firstPage("arrow keys", cursor, scanUp, cursorKey<moveCursorUp>, 5),
    firstPage("arrow keys", cursor, scanDown, cursorKey<moveCursorDown>, 5),
    firstPage("arrow keys", cursor, scanRight, cursorKey<moveCursorRight>, 5),
    firstPage("arrow keys", cursor, scanLeft, cursorKey<moveCursorLeft>, 5),
    firstPage("F1", function, 1, overlayKey<0>, 6),
    firstPage("F2", function, 2, overlayKey<1>, 6),
    firstPage("F3", function, 3, overlayKey<2>, 6),
    firstPage("F5", function, 5, askDesignFrequency, 7),
    firstPage("F6", function, 6, selectNextElement, 8),
    firstPage("F7", function, 7, cycleRegulationStep, 9),
    firstPage("F8", function, 8, editElement, 10),
    firstPage("F9", function, 9, startAtCursor, 11),
    firstPage("F10", function, 10, runMonteCarlo, 12),
    firstPage("^", typed, '^', eraseMarks, 12),
    firstPage("P", typed, 'P', toggleGammaPanelMode, 13),
    firstPage("O", typed, 'O', cycleImpedancePanelMode, 13),
    firstPage("T", typed, 'T', markCircle, 14),
    firstPage("t", typed, 't', eraseLastCircle, 15),
    firstPage("I", typed, 'I', askStartPoint, 15),
    firstPage("W", typed, 'W', printScreen, 16),
    firstPage("=", typed, '=', drawSchematic, 16),
    firstPage("Y", typed, 'Y', markPoint, 17),
    firstPage("$", typed, '$', runCalculator, 17),
    firstPage("!", typed, '!', runFrequencySweep, 18),
    firstPage("+", typed, '+', frequencyUp, 18),
    firstPage("-", typed, '-', frequencyDown, 18),
    firstPage("U", typed, 'U', showElementListing, 19),
    firstPage("ctrl-P", typed, ctrl('P'), askPointsPerArc, 20),
    firstPage("ctrl-S", typed, ctrl('S'), saveNetwork, 21),
    firstPage("ctrl-R", typed, ctrl('R'), loadNetwork, 21),
    firstPage("A", typed, 'A', raising[0], 22),      firstPage("Z", typed, 'Z', lowering[0], 22),
    firstPage("S", typed, 'S', raising[1], 22),      firstPage("X", typed, 'X', lowering[1], 22),
    firstPage("D", typed, 'D', raising[2], 22),      firstPage("C", typed, 'C', lowering[2], 22),
    firstPage("F", typed, 'F', raising[3], 22),      firstPage("V", typed, 'V', lowering[3], 22),
    firstPage("G", typed, 'G', raising[4], 22),      firstPage("B", typed, 'B', lowering[4], 22),
    firstPage("H", typed, 'H', raising[5], 22),      firstPage("N", typed, 'N', lowering[5], 22),
    firstPage("J", typed, 'J', raising[6], 22),      firstPage("M", typed, 'M', lowering[6], 22),
    firstPage("K", typed, 'K', raising[7], 22),      firstPage(",", typed, ',', lowering[7], 22),
    firstPage("a", typed, 'a', raisingParam[0], 22), firstPage("z", typed, 'z', loweringParam[0], 22),
    firstPage("s", typed, 's', raisingParam[1], 22), firstPage("x", typed, 'x', loweringParam[1], 22),
    firstPage("d", typed, 'd', raisingParam[2], 22), firstPage("c", typed, 'c', loweringParam[2], 22),
    firstPage("f", typed, 'f', raisingParam[3], 22), firstPage("v", typed, 'v', loweringParam[3], 22),
    firstPage("g", typed, 'g', raisingParam[4], 22), firstPage("b", typed, 'b', loweringParam[4], 22),
    firstPage("h", typed, 'h', raisingParam[5], 22), firstPage("n", typed, 'n', loweringParam[5], 22),
    firstPage("j", typed, 'j', raisingParam[6], 22), firstPage("m", typed, 'm', loweringParam[6], 22),
    firstPage("k", typed, 'k', raisingParam[7], 22), firstPage(";", typed, ';', loweringParam[7], 22),
    firstPage("q", typed, 'q', quitProgram, 23),
    firstPage("r", typed, 'r', restartCommand, 23),
    otherPage("mouse", pointer, 0, nullptr, mouseLine),
    otherPage("ctrl-T", typed, ctrl('T'), askMeasuredStart, measuredStartLine),
    otherPage("Del", extended, scanDelete, deleteElement, deletionLine),
    otherPage("ctrl-Q", typed, ctrl('Q'), askQualityFactor, qualityLine),
    otherPage("ctrl-Z", typed, ctrl('Z'), undoNetworkChange, historyLine),
    otherPage("ctrl-Y", typed, ctrl('Y'), redoNetworkChange, historyLine),
    otherPage("ctrl-L", typed, ctrl('L'), synthesiseMatch, synthesisLine),
    otherPage("ctrl-O", typed, ctrl('O'), optimiseBand, optimiserLine),
    otherPage("ctrl-B", typed, ctrl('B'), askBandView, bandViewLine),
    otherPage("ctrl-G", typed, ctrl('G'), showRunPlot, runPlotLine),
    otherPage("ctrl-E", typed, ctrl('E'), exportNetwork, exportLine),
    otherPage("F4", function, 4, showHelp, helpLine),
    otherPage("F12", host, 0, nullptr, pictureLine),
});
// clang-format on

// The checks of the map, at compile time.

constexpr bool takenByMainLoop(KeySource source) {
    // These are the sources that takes() can match against a key text. A source added there
    // belongs here too, or sameKey would miss its clashes.
    return source == cursor || source == typed || source == extended;
}

// The character keys and the function keys are named by their codes.
constexpr bool namedByItsCode(const KeyBinding& key) {
    const std::string_view name = key.name;
    // A typed key is named by its character alone or as "ctrl-" and a letter: "ctrl-T" passes
    // because ctrl('T') is 20, the code in its row. The length test comes first, so name[5] exists
    // when it is read.
    if (key.source == typed)
        return name.size() == 1
                   ? name[0] == key.code
                   : name.size() == 6 && name.starts_with("ctrl-") && ctrl(name[5]) == key.code;
    // Cursor, extended, pointer and host keys have names that cannot be derived from their codes,
    // so their names are not checked.
    if (key.source != function) return true;
    int n = 0;
    // Reads the decimal number after the F: "F10" gives 1, then 1 * 10 + 0 = 10. A bare "F" leaves
    // 0, which the lower bound rejects.
    for (const char digit : name.substr(1)) n = n * 10 + (digit - '0');
    return name.starts_with('F') && n == key.code && n >= 1 && n <= functionKeyCount;
}

// Two bindings for one key: the first would hide the second.
constexpr bool sameKey(const KeyBinding& a, const KeyBinding& b) {
    // Cursor and extended keys both arrive as a zero and a scan code, so equal codes clash between
    // them. A typed character is a different key even with the same number: 'H' is 72 and does not
    // clash with scan code 72.
    if (takenByMainLoop(a.source) && takenByMainLoop(b.source))
        return (a.source == typed) == (b.source == typed) && a.code == b.code;
    // Function keys clash only among themselves. Pointer and host rows never clash, so their code
    // 0 may repeat.
    return a.source == function && b.source == function && a.code == b.code;
}

// Every key has one line: a row of the first page, or one that fits the
// second. (Its handler is no constant to the compiler in every build, so the
// tests look at the handlers.)
constexpr bool describedOnce(const KeyBinding& key) {
    const bool onFirstPage = key.firstPageRow >= 5 && key.firstPageRow <= 23;
    // Exactly one description must be given: a row together with a line fails, and so does
    // neither. When the equality holds off the first page, the line is not null, so the
    // dereferences after it are valid.
    return onFirstPage == (key.otherPageLine == nullptr) &&
           (onFirstPage || (fitsOtherKeysPage(key.otherPageLine->english) &&
                            fitsOtherKeysPage(key.otherPageLine->italian)));
}

constexpr bool checkedMap() {
    int otherLines = 0;
    const KeyHelpLine* lastLine = nullptr;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Any false return here stops the build at the static_assert below, whose single message
        // covers every rule of the map.
        if (!describedOnce(keys[i]) || !namedByItsCode(keys[i])) return false;
        for (size_t j = 0; j < i; ++j)
            if (sameKey(keys[i], keys[j])) return false;
        // A line of the second page serves adjacent rows only.
        const KeyHelpLine* line = keys[i].otherPageLine;
        // A line that differs from the last one starts a new run and must not have appeared
        // before. ctrl-Y directly after ctrl-Z continues the run of historyLine; with ctrl-L
        // between them, ctrl-Y would find that line in an earlier row and fail.
        if (line != nullptr && line != lastLine) {
            for (size_t j = 0; j < i; ++j)
                if (keys[j].otherPageLine == line) return false;
            // Counts lines, not keys: the 13 bindings of the second page make 12 lines, since
            // ctrl-Z and ctrl-Y share one.
            ++otherLines;
        }
        // Rows without a line leave lastLine as it was, so first-page rows in between do not end a
        // run. otherKeysPageLines skips them in the same way.
        if (line != nullptr) lastLine = line;
    }
    return otherLines <= otherKeysPageCapacity;
}
static_assert(checkedMap(),
              "the key map names a key twice or wrongly, or gives it no fitting line");

// An empty text has neither length and matches nothing, which lets an idle pass go on to its
// deferred work. The casts keep codes above 127 from turning negative where char is signed.
bool takes(const KeyBinding& key, std::string_view keyText) {
    switch (key.source) {
    case cursor:
    case extended:
        return keyText.size() == 2 && keyText[0] == '\0' &&
               static_cast<unsigned char>(keyText[1]) == key.code;
    case typed:
        return keyText.size() == 1 && static_cast<unsigned char>(keyText[0]) == key.code;
    // Function, pointer and host keys match no key text. The two rows with a null handler are
    // among them, so passOnce can call the handler of a binding it gets without testing it.
    default:
        return false;
    }
}

} // namespace

std::span<const KeyBinding> keyMap() {
    return keys;
}

// At most one row can match, because checkedMap refuses two bindings for one key; the order of the
// rows therefore does not affect dispatch. The pointer refers into the constant table and stays
// valid.
const KeyBinding* mainLoopKey(std::string_view keyText) {
    for (const KeyBinding& key : keys)
        if (takes(key, keyText)) return &key;
    return nullptr;
}

// Searches both pages' rows, so 4 finds showHelp among the later ones. F12 is not found here,
// because its source is host.
CommandHandler functionKeyHandler(int n) {
    for (const KeyBinding& key : keys)
        if (key.source == function && key.code == n) return key.handler;
    return nullptr;
}

// Works backwards from handler to key, so rebinding a regulation key in the map needs no change
// here. Element 3, lowering, impedance parameter: loweringParam[2], whose row has the code 'c'.
char regulationKey(int k, bool raise, bool impedanceParam) {
    const auto& handlers =
        impedanceParam ? (raise ? raisingParam : loweringParam) : (raise ? raising : lowering);
    // k must be 1..8: it is not checked, and 0 would wrap round to a huge index.
    const CommandHandler handler = handlers[static_cast<size_t>(k - 1)];
    for (const KeyBinding& key : keys)
        if (key.handler == handler) return static_cast<char>(key.code);
    // Reached only if no row of the map holds the handler.
    return 0;
}

std::vector<KeyHelpLine> otherKeysPageLines() {
    std::vector<KeyHelpLine> lines;
    const KeyHelpLine* last = nullptr;
    for (const KeyBinding& key : keys) {
        // Comparing with the last line alone is enough to list each line once, because checkedMap
        // lets a line serve adjacent rows only.
        if (key.otherPageLine == nullptr || key.otherPageLine == last) continue;
        last = key.otherPageLine;
        lines.push_back(*last);
    }
    return lines;
}

} // namespace velmora
