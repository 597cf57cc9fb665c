// The help pages: their rows on the screen, their colours, and F4 putting
// the chart back exactly.

#include "platform/headless/screen_dumps.h"
#include "platform/host.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "program/program.h"
#include "support/scripted.h"
#include "ui/help_pages.h"
#include "ui/language.h"
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// A text row holding one text at a column, blanks elsewhere.
std::string rowWith(int column, const std::string& text) {
    std::string row = std::string(static_cast<size_t>(column - 1), ' ') + text;
    return row + std::string(80 - row.size(), ' ');
}

// The colour of the lit pixels of a text cell; 0 when the cell is dark.
int cellInk(int row, int column) {
    for (int y = (row - 1) * cellHeight; y < row * cellHeight; ++y)
        for (int x = (column - 1) * cellWidth; x < column * cellWidth; ++x)
            if (screenPixel(x, y) != 0) return screenPixel(x, y);
    return 0;
}

// The ink of the first non-blank character of a text printed at a column.
int inkOfText(int row, int column, const std::string& text) {
    return cellInk(row, column + static_cast<int>(text.find_first_not_of(' ')));
}

void useLanguage(const char* language) {
    g.ui.language = language;
    loadLanguageTexts();
}

struct PageRow {
    const char* language;
    int row;
    int column;
    const char* text;
    int colour;
};

TEST(HelpPage, RowsAndColoursOfBothLanguages) {
    const PageRow cases[] = {
        {"E", 2, 16, "VELMORA", 15},
        {"E", 3, 16, "      ver. 1.2 APR. 1993", 15},
        {"E", 5, 6, "arrow keys   ->  cursor movements", 8},
        {"E", 14, 8, "<T>       ->  'center and ''radius of a circle", 8},
        {"E", 23, 14, "press <q> to quit or <r> to restart", 8},
        {"I", 3, 16, "      ver. 1.2 APR. 1993", 15},
        {"I", 5, 2, "tasti del cursore->  movimentazione del cursore ", 8},
        {"I", 22, 3, "Key/shift-Key  ->  regolazione parametri degli elementi", 8},
        {"I", 23, 10, "premere  q  per finire o  r  per nuovi dati", 8},
    };
    for (const PageRow& c : cases) {
        const std::string what = std::string(c.language) + " row " + std::to_string(c.row);
        test::ScriptedProgram program;
        useLanguage(c.language);
        showHelpPage();
        EXPECT_EQ(readScreenRow(c.row), rowWith(c.column, c.text)) << what;
        EXPECT_EQ(inkOfText(c.row, c.column, c.text), c.colour) << what;
        EXPECT_EQ(g.platform.screen.palette[8], 31) << what;
        EXPECT_EQ(g.platform.text.colour, 15) << what;
    }
}

// A pattern that differs along both axes, so that a band put back at the
// wrong place or a shifted row shows.
void fillAsymmetricPattern() {
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            screenPixel(x, y) = static_cast<uint8_t>((x * 7 + y * 3 + x / 13 + y / 5) % 16);
}

int pixelsChangedSince(const std::vector<uint8_t>& before) {
    int changed = 0;
    for (size_t i = 0; i < before.size(); ++i) changed += g.platform.screen.pixels[i] != before[i];
    return changed;
}

TEST(HelpKey, PutsTheWholeScreenBackAfterAKey) {
    test::ScriptedProgram program("k");
    useLanguage("I");
    fillAsymmetricPattern();
    setChartViewport();
    const std::vector<uint8_t> before = g.platform.screen.pixels;
    showHelp();
    // The chart area comes back from its snapshot; the right-hand panel and
    // the frame were never touched.
    EXPECT_EQ(pixelsChangedSince(before), 0);
    EXPECT_EQ(g.platform.screen.palette[8], 31);
    const ScreenState& s = g.platform.screen;
    EXPECT_EQ(s.viewX1, 1);
    EXPECT_EQ(s.viewY1, 1);
    EXPECT_EQ(s.viewX2, 470);
    EXPECT_EQ(s.viewY2, 348);
}

TEST(HelpKey, ShowsThePageOverTheChartUntilAKey) {
    test::ScriptedProgram program("", 20);
    useLanguage("E");
    setChartViewport();
    EXPECT_THROW(showHelp(), ProgramEnd);
    EXPECT_EQ(readScreenRow(24), rowWith(15, "     press a key to exit"));
    EXPECT_EQ(readScreenRow(23), rowWith(14, "press <q> to quit or <r> to restart"));
    // Twenty empty polls answered, and the one that ended the run.
    EXPECT_EQ(program.host().pollCount(), 21);
}

// The second page spaces its lines every other row while ten fit so; more
// go on every row down to row 23, none beyond it.
TEST(HelpKey, SecondPageSpacesItsLinesByTheirNumber) {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int i = 1; i <= 21; ++i) t.push_back("<k" + std::to_string(i) + ">  ->  line");
        return t;
    }();
    struct Case {
        size_t lines;
        int rowStep;
        size_t shown;
    };
    for (const Case c : {Case{10, 2, 10}, Case{11, 1, 11}, Case{21, 1, 19}}) {
        test::ScriptedProgram program("{F4}", 20);
        useLanguage("E");
        g.ui.otherKeyLines.clear();
        for (size_t i = 0; i < c.lines; ++i) g.ui.otherKeyLines.push_back({texts[i], texts[i]});
        setChartViewport();
        EXPECT_THROW(showHelp(), ProgramEnd);
        for (size_t i = 0; i < c.shown; ++i) {
            const int row = 5 + c.rowStep * static_cast<int>(i);
            EXPECT_EQ(readScreenRow(row), rowWith(otherKeyLineColumn(texts[i]), texts[i]))
                << c.lines << " lines, line " << i + 1;
        }
        EXPECT_EQ(readScreenRow(24), rowWith(15, "     press a key to exit")) << c.lines;
    }
}

struct CalculatorRow {
    const char* language;
    int row;
    int column;
    const char* text;
};

TEST(CalculatorHelp, RowsOfBothLanguagesInTheColourInForce) {
    const CalculatorRow cases[] = {
        {"E", 3, 18, "COMPLEX NUMBERS CALCULATOR"},
        {"E", 8, 10, "enter  -> enable the selected field"},
        {"E", 22, 12, "\\    -> select the field vertically"},
        {"E", 24, 10, "space  -> select the field sequentially"},
        {"I", 3, 16, "CALCOLATRICE A NUMERI COMPLESSI"},
        {"I", 7, 12, "L    -> risultato = LN(primo termine)"},
        {"I", 19, 12, "D    -> copia il risultato al secondo termine"},
        {"I", 23, 11, "tab   -> seleziona campo orizzontale"},
    };
    for (const CalculatorRow& c : cases) {
        const std::string what = std::string(c.language) + " row " + std::to_string(c.row);
        test::ScriptedProgram program;
        useLanguage(c.language);
        setTextColour(11);
        showCalculatorHelp();
        EXPECT_EQ(readScreenRow(c.row), rowWith(c.column, c.text)) << what;
        EXPECT_EQ(inkOfText(c.row, c.column, c.text), 11) << what;
    }
}

} // namespace
} // namespace velmora
