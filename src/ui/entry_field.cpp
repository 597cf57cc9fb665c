// The numeric entry field.
//
//   readNumber ...... the line editor: poll, blink, Backspace, accepted keys,
//                     Enter; results in g.ui.inputText and inputValue
//   blinkStep ....... the block cursor, redrawn at poll counts 0 and 150
//   isNumberKey ..... the keys the field takes

#include "ui/entry_field.h"

#include "platform/keyboard.h"
#include "platform/number_parser.h"
#include "platform/text.h"
#include "program/program.h"
#include "ui/text_layout.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace velmora {

namespace {

constexpr char enterKey = 13;
constexpr char backspaceKey = 8;
constexpr std::string_view blockCursor = "\xFE"; // the block character of code 254

// One blink cycle is 300 polls: red for the first 150, yellow for the rest.
constexpr double blinkCycle = 300;
constexpr double blinkHalfCycle = 150;
constexpr int blinkRed = 12;
constexpr int blinkYellow = 14;
constexpr int normalTextColour = 15;

int entryColumn() {
    return static_cast<int>(g.ui.entryColumn);
}

void blinkStep() {
    UiState& s = g.ui;
    if (s.blinkCounter == blinkCycle) s.blinkCounter = 0;
    if (s.blinkCounter == 0) {
        setTextColour(blinkRed);
        printText(blockCursor);
    }
    if (s.blinkCounter == blinkHalfCycle) {
        setTextColour(blinkYellow);
        printText(blockCursor);
    }
    s.blinkCounter += 1;
    setTextColour(normalTextColour);
}

bool isKey(const std::string& key, char code) {
    return key.size() == 1 && key[0] == code;
}

// The characters of a decimal number: the point, the minus sign, the
// exponent letter and the digits ("0" by itself, "1".."9" by their value).
// Extended keys begin with code 0 and parse as 0, so none is taken.
bool isNumberKey(const std::string& key) {
    if (key.size() != 1) return false;
    const char c = key[0];
    if (c == '.' || c == '-' || c == 'E' || c == 'e' || c == '0') return true;
    return parseNumber(key) != 0;
}

// Backspace: the block moves back one column and the blank printed after it
// wipes the old one. The slot keeps its code until the next key overwrites it.
void eraseLastCharacter(int inputRow) {
    g.ui.entryColumn -= 1;
    locateText(inputRow, entryColumn());
    g.ui.blinkCounter = 0;
    blinkStep();
    printText(" ");
}

void takeCharacter(int inputRow, int inputCol, int inputMaxCol, char code) {
    locateText(inputRow, entryColumn());
    if (entryColumn() >= inputMaxCol) return; // the field is full
    const auto slot = static_cast<size_t>(entryColumn() - inputCol);
    g.ui.entryBuffer[slot] = static_cast<unsigned char>(code);
    g.ui.entryColumn += 1;
    printText(std::string_view(&code, 1));
}

void finishEntry(int inputRow, int inputCol) {
    UiState& s = g.ui;
    locateText(inputRow, entryColumn());
    printText(" ");
    s.inputText.clear();
    for (int i = 0; i < entryColumn() - inputCol; ++i)
        s.inputText += static_cast<char>(static_cast<int>(s.entryBuffer[static_cast<size_t>(i)]));
    s.inputValue = parseNumber(s.inputText);
}

} // namespace

void readNumber(int inputRow, int inputCol, int inputMaxCol) {
    // No field may be wider than the slots that hold its characters.
    inputMaxCol = std::min(inputMaxCol, inputCol + entryBufferSlots);

    UiState& s = g.ui;
    s.blinkCounter = 0; // 1
    s.inputText.clear();
    s.entryColumn = inputCol;
    locateText(inputRow, inputCol);
    blinkStep();
    for (;;) {
        const std::string key = pollKey();   // 2
        locateText(inputRow, entryColumn()); // 3
        blinkStep();
        if (isKey(key, enterKey)) break; // 4
        if (key.empty()) continue;
        if (isKey(key, backspaceKey) && entryColumn() > inputCol) eraseLastCharacter(inputRow); // 5
        if (!isNumberKey(key)) continue;                                                        // 6
        takeCharacter(inputRow, inputCol, inputMaxCol, key[0]);                                 // 7
    }
    finishEntry(inputRow, inputCol); // 9
}

void readNumberAfterLabel(std::string_view label) {
    printAt(promptSecondRow, promptColumn, "                   ");
    printAt(promptSecondRow, promptColumn, label);
    readNumber(promptSecondRow, promptColumnAfter(label));
}

} // namespace velmora
