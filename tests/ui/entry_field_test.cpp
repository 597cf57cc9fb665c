// The numeric entry field: what it takes, what it returns, what it leaves on
// the screen, and the blinking block counted in keyboard polls.

#include "platform/headless/screen_dumps.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "program/program.h"
#include "support/scripted.h"
#include "ui/entry_field.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

constexpr int blockCode = 254;

// The colour of the lit pixels of a text cell; 0 when the cell is dark.
int cellInk(int row, int column) {
    for (int y = (row - 1) * cellHeight; y < row * cellHeight; ++y)
        for (int x = (column - 1) * cellWidth; x < column * cellWidth; ++x)
            if (screenPixel(x, y) != 0) return screenPixel(x, y);
    return 0;
}

// Columns `first`.. of a text row as read back from the screen (ASCII only).
std::string screenFrom(int row, int first) {
    return readScreenRow(row).substr(static_cast<size_t>(first - 1));
}

std::string padded(const std::string& text, size_t width) {
    return text + std::string(width - text.size(), ' ');
}

struct Typed {
    const char* script;
    const char* text;
    double value;
};

TEST(EntryField, TypedKeysGiveTextValueAndScreen) {
    const Typed cases[] = {
        {"{Enter}", "", 0},
        {"2E2{Enter}", "2E2", 200},
        {"1e{Enter}", "1e", 1},
        {"-{Enter}", "-", 0},
        {"1-2{Enter}", "1-2", 1},
        {"12.5.3{Enter}", "12.5.3", 12.5},
        {"--5{Enter}", "--5", 0},
        {"0.05{Enter}", "0.05", 0.05},
        {"-7.5e-1{Enter}", "-7.5e-1", -0.75},
        // Letters other than E and e (the parser's D included), blanks, "+",
        // ",", control keys and extended keys are ignored.
        {"1aD d+ ,x{Tab}{Esc}{Ctrl-P}{Up}{Del}2{Enter}", "12", 12},
        {"{Backspace}7{Enter}", "7", 7},
        {"123{Backspace}4{Enter}", "124", 124},
        {"12{Backspace}{Backspace}{Backspace}9{Enter}", "9", 9},
    };
    for (const Typed& c : cases) {
        test::ScriptedProgram program(c.script);
        readNumber(22, 60);
        EXPECT_EQ(g.ui.inputText, c.text) << c.script;
        EXPECT_DOUBLE_EQ(g.ui.inputValue, c.value) << c.script;
        // The typed text stays; the block is wiped.
        EXPECT_EQ(screenFrom(22, 60), padded(c.text, 21)) << c.script;
        EXPECT_EQ(g.platform.text.colour, 15) << c.script;
    }
}

TEST(EntryField, FieldEndsAtItsLastColumn) {
    test::ScriptedProgram program("1234567{Enter}");
    readNumber(5, 62, 68);
    EXPECT_EQ(g.ui.inputText, "123456");
    EXPECT_DOUBLE_EQ(g.ui.inputValue, 123456);
    EXPECT_EQ(screenFrom(5, 60), padded("  123456", 21));
}

TEST(EntryField, TooWideFieldHoldsNoMoreThanItsSlots) {
    test::ScriptedProgram program("{9*40}{Enter}");
    readNumber(5, 1, 79);
    EXPECT_EQ(g.ui.inputText, std::string(31, '9'));
    EXPECT_EQ(readScreenRow(5), padded(std::string(31, '9'), 80));
}

// A function key pressed meanwhile neither reaches the field nor interrupts
// it; it stays pending for the main loop.
TEST(EntryField, FunctionKeyWaitsUntilTheEntryIsDone) {
    test::ScriptedProgram program("1{F5}2{Enter}");
    installFunctionKeyHandler(5, [] { g.ui.inputText = "served"; });
    enableFunctionKey(5);
    readNumber(22, 60);
    EXPECT_EQ(g.ui.inputText, "12");
    EXPECT_EQ(g.platform.keyboard.pending[4], 1);
}

struct Blink {
    const char* script;
    long idlePolls; // empty polls answered after the script; the next one ends the run
    int column;     // the cell looked at
    int code;       // what it shows
    int colour;     // in which colour (0 for a dark cell)
};

// After the first block, one blink step follows every poll: the block is
// drawn red at counts 0 (and 300, 600, ...) and yellow at 150.
TEST(EntryField, BlockBlinksByPollCount) {
    const Blink cases[] = {
        {"", 149, 30, blockCode, 12}, // counts 0..149
        {"", 150, 30, blockCode, 14}, // count 150 reached
        {"", 299, 30, blockCode, 14}, // counts up to 299
        {"", 300, 30, blockCode, 12}, // the counter wrapped
        // A typed key does not restart the count: after the poll of "7" and
        // 148 empty ones the counts are 0..149 as above, so the block reaches
        // the next column only with the 150th.
        {"7", 148, 31, ' ', 0},
        {"7", 149, 31, blockCode, 14},
        {"7", 149, 30, '7', 15},
        // Backspace draws the block at once, red, and wipes the old one.
        {"12{Backspace}", 0, 31, blockCode, 12},
        {"12{Backspace}", 0, 32, ' ', 0},
    };
    for (const Blink& c : cases) {
        const std::string what = std::string(c.script) + " / " + std::to_string(c.idlePolls);
        test::ScriptedProgram program(c.script, c.idlePolls);
        EXPECT_THROW(readNumber(10, 30), ProgramEnd) << what;
        EXPECT_EQ(readCellCharacter(10, c.column), c.code) << what;
        EXPECT_EQ(cellInk(10, c.column), c.colour) << what;
        EXPECT_EQ(g.platform.text.colour, 15) << what;
    }
}

} // namespace
} // namespace velmora
