// The help pages.
//
//   showHelpPage ....... the key page of the language (start-up and F4)
//   showHelp ........... F4: the page over the chart until a key, then the
//                        chart put back as it was; F4 meanwhile turns to the
//                        page of the other keys and back
//   showCalculatorHelp . the calculator's key page

#include "ui/help_pages.h"

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "program/program.h"
#include "ui/screen_layout.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace velmora {

namespace {

// One row of a help page: the text starts at the given text row and column. The views point at
// string literals, so the tables own nothing and stay valid for the whole run.
struct HelpLine {
    int row;
    int column;
    std::string_view text;
};

// Kept apart from the key lines because both languages share these two rows and they are printed
// in the title colour.
constexpr std::array<HelpLine, 2> titleLines{{
    {2, 16, "VELMORA"},
    {3, 16, "      ver. 1.2 APR. 1993"},
}};

// The key lines fill rows 5 to 23 and leave row 24 free for the prompts printed below the page.
// Start columns differ so that the arrows line up: "<F5>" starts at 8 with its arrow ten
// characters on, "<ctrl-P>" at 6 with its arrow twelve on, both reaching column 18.
constexpr std::array<HelpLine, 19> englishKeyLines{{
    {5, 6, "arrow keys   ->  cursor movements"},
    {6, 4, "<F1><F2><F3>  ->  diagrams switches"},
    {7, 8, "<F5>      ->  selection of fo"},
    {8, 8, "<F6>      ->  selection of the element *"},
    {9, 8, "<F7>      ->  change the step of regulation"},
    {10, 8, "<F8>      ->  add or edit an element"},
    {11, 8, "<F9>      ->  set the start impedance at cursor"},
    {12, 5, "<F10>/<^>    ->  MonteCarlo simulation / erase"},
    {13, 6, "<P>/<O>     ->  display modes selection"},
    {14, 8, "<T>       ->  'center and ''radius of a circle"},
    {15, 6, "<t>/<I>     ->  delete last circle / set Z-start"},
    {16, 6, "<W>/<=>     ->  screen hardcopy / schematic"},
    {17, 6, "<Y>/<$>     ->  mark a point / calculator"},
    {18, 6, "<!>/<^>     ->  frequency sweep (also keys + -)"},
    {19, 8, "<U>       ->  show element * parameters"},
    {20, 6, "<ctrl-P>    ->  set number of points per arc"},
    {21, 5, "<ctrl-S/R>   ->  save and load net"},
    {22, 3, "Key/shift-Key  ->  regulations of the parameters"},
    {23, 14, "press <q> to quit or <r> to restart"},
}};

// Row for row the same keys as the English table. The longest line, row 22, has 55 characters from
// column 3 and so ends at column 57, short of the element panel at column 60.
constexpr std::array<HelpLine, 19> italianKeyLines{{
    {5, 2, "tasti del cursore->  movimentazione del cursore "},
    {6, 4, "<F1><F2><F3>  ->  attivazione diagrammi"},
    {7, 8, "<F5>      ->  impostazione di fo"},
    {8, 8, "<F6>      ->  lettura parametri all'elemento *"},
    {9, 8, "<F7>      ->  cambia il passo della regolazione"},
    {10, 8, "<F8>      ->  aggiunta o edit di un elemento"},
    {11, 8, "<F9>      ->  imposta l'imp. da adattare al curs."},
    {12, 5, "<F10>/<^>    ->  simulazione MonteCarlo / cancella"},
    {13, 6, "<P>/<O>     ->  selezione modi del display"},
    {14, 8, "<T>       ->  'centro e ''raggio di un cerchio"},
    {15, 6, "<t>/<I>     ->  cancella cerchio / imposta Zstart"},
    {16, 6, "<W>/<=>     ->  stampa del video / schema"},
    {17, 6, "<Y>/<$>     ->  marca il punto / calcolatrice"},
    {18, 6, "<!>/<^>     ->  sweep in frequenza (o tasti + -)"},
    {19, 8, "<U>       ->  visualizzazione parametri elemento"},
    {20, 6, "<ctrl-P>    ->  numero di punti per arco"},
    {21, 5, "<ctrl-S/R>   ->  salva e carica la rete dal disco"},
    {22, 3, "Key/shift-Key  ->  regolazione parametri degli elementi"},
    {23, 10, "premere  q  per finire o  r  per nuovi dati"},
}};

// The page of the keys the first page does not name, one line each; its
// lines come from the key map through the UI state.
constexpr std::array<HelpLine, 2> otherKeysTitleLines{{
    {2, 16, "VELMORA"},
    {3, 16, "      ver. " VELMORA_VERSION},
}};

// Both languages share the row, but each has its own column so that texts of different length can
// be centred: the heading runs from 18 to 43 in English and from 16 to 46 in Italian.
struct CalculatorHelpLine {
    int row;
    int englishColumn;
    std::string_view english;
    int italianColumn;
    std::string_view italian;
};

// In the order they are printed.
constexpr std::array<CalculatorHelpLine, 12> calculatorHelpLines{{
    {3, 18, "COMPLEX NUMBERS CALCULATOR", 16, "CALCOLATRICE A NUMERI COMPLESSI"},
    {6, 12, "E    -> result = EXP(first term)", 12, "E    -> risultato = EXP(primo termine)"},
    {7, 12, "L    -> result = LN (first term)", 12, "L    -> risultato = LN(primo termine)"},
    {19, 12, "D    -> copy the result to the second term", 12,
     "D    -> copia il risultato al secondo termine"},
    {18, 12, "N    -> copy the result to the first term", 12,
     "N    -> copia il risultato al primo termine"},
    {20, 12, ">    -> change mode at the first term", 12,
     ">    -> cambia modo per il primo termine"},
    {21, 12, "<    -> change mode at the second term", 12,
     "<    -> cambia modo per il secondo termine"},
    {22, 12, "\\    -> select the field vertically", 12, "\\    -> seleziona campo verticale"},
    {23, 11, "tab   -> select the field orizontally", 11, "tab   -> seleziona campo orizzontale"},
    {24, 10, "space  -> select the field sequentially", 10,
     "spazio -> seleziona campo a rotazione"},
    {5, 12, "$    -> quit the calculator", 12, "$    -> abbandona la calcolatrice"},
    {8, 10, "enter  -> enable the selected field", 10, "enter  -> attiva il campo selezionato"},
}};

constexpr int titleColour = 15;
constexpr int keyLineColour = 8;
// Colour 8 serves the help page alone; this 6-bit rgbRGB value gives it red
// at two thirds and green and blue at full intensity.
constexpr int keyLinePaletteValue = 31;
constexpr int normalTextColour = 15;

bool italian() {
    return g.ui.language == "I";
}

// The span lets one routine print tables of different lengths, here 2 and 19 lines.
void printHelpLines(std::span<const HelpLine> lines) {
    for (const HelpLine& line : lines) {
        locateText(line.row, line.column);
        printText(line.text);
        printLineEnd();
    }
}

void printHelpPage(std::span<const HelpLine> titles, std::span<const HelpLine> keyLines) {
    setTextColour(titleColour);
    printHelpLines(titles);
    setPalette(keyLineColour, keyLinePaletteValue);
    setTextColour(keyLineColour);
    printHelpLines(keyLines);
    setTextColour(normalTextColour);
}

void printKeyPage() {
    printHelpPage(titleLines, italian() ? std::span<const HelpLine>(italianKeyLines)
                                        : std::span<const HelpLine>(englishKeyLines));
}

// The lines of the other keys in the language, every other row while they
// fit so, else every row; those beyond the page's last row are left off.
std::vector<HelpLine> otherKeyHelpLines() {
    std::vector<HelpLine> lines;
    const bool inItalian = italian();
    const int spacing = g.ui.otherKeyLines.size() <= otherKeysSpacedLines ? 2 : 1;
    for (const KeyHelpLine& line : g.ui.otherKeyLines) {
        if (lines.size() == static_cast<size_t>(otherKeysPageCapacity)) break;
        const std::string_view text = inItalian ? line.italian : line.english;
        const int row = otherKeysFirstRow + spacing * static_cast<int>(lines.size());
        lines.push_back({row, otherKeyLineColumn(text), text});
    }
    return lines;
}

// A page over the chart as it was when the help came up, nothing cleared
// first, and the way out beneath it.
void showPageOverChart(bool otherKeys) {
    if (otherKeys)
        printHelpPage(otherKeysTitleLines, otherKeyHelpLines());
    else
        printKeyPage();
    locateText(24, 15);
    printText(g.ui.texts.textPressKeyToExit);
}

} // namespace

void showHelpPage() {
    printKeyPage();
}

void showHelp() {
    setViewportWhole();
    saveChartArea();
    showPageOverChart(false);
    // F4 never reaches a poll: a press while a page is up is taken from the
    // trap and turns the page, so it is not served again once the help ends.
    bool otherKeysShown = false;
    while (pollKey().empty()) {
        if (!takeFunctionKeyPress(4)) continue;
        otherKeysShown = !otherKeysShown;
        restoreChartArea();
        showPageOverChart(otherKeysShown);
    }
    setViewportWhole();
    restoreChartArea();
    setChartViewport();
}

// Prints in the current text colour and neither saves nor restores what lies beneath; that is left
// to the caller.
void showCalculatorHelp() {
    const bool inItalian = italian();
    for (const CalculatorHelpLine& line : calculatorHelpLines) {
        // Every line is placed by its own row, so the table's order does not affect the layout.
        locateText(line.row, inItalian ? line.italianColumn : line.englishColumn);
        printText(inItalian ? line.italian : line.english);
    }
}

} // namespace velmora
