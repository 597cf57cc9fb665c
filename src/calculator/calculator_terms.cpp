// The terms and the keys that change them.
//
//   termFields ........... a term's fields and text row
//   editSelectedField .... Enter: the entry field over the selected field
//   resultTo*Term ........ N, D: the result copied into a term
//   toggle*TermMode ...... >, <: the other form for the same two values

#include "calculator/calculator_terms.h"

#include "calculator/calculator_compute.h"
#include "calculator/calculator_panel.h"
#include "platform/text.h"
#include "program/program.h"
#include "ui/entry_field.h"

namespace velmora {

namespace {

// Entry columns of field A and field B: the value is typed one column to the
// right of where it is printed, and a field takes 18 characters.
constexpr int entryColumnA = 4;
constexpr int entryColumnB = 34;
constexpr int entryWidth = 18;

void resultToTerm(int term) {
    CalculatorState& c = g.calculator;
    // With the error text in the result rows there is no result to copy: the
    // values left over from an earlier computation are not what the screen
    // shows.
    if (c.resultShown != 1) return;
    const TermFields t = termFields(term);
    t.a = c.resultRe;
    t.b = c.resultIm;
    if (isPolar(t.mode)) t.mode = 0;
    printTermRow(term);
    calcCompute();
}

void toggleTermMode(int term) {
    const TermFields t = termFields(term);
    t.mode = isPolar(t.mode) ? 0 : 1;
    printFormLetter(term);
    calcCompute();
}

} // namespace

TermFields termFields(int term) {
    CalculatorState& c = g.calculator;
    if (term == 0) return {c.firstTermA, c.firstTermB, c.firstTermMode, firstTermRow};
    return {c.secondTermA, c.secondTermB, c.secondTermMode, secondTermRow};
}

bool isPolar(double mode) {
    return mode == 1;
}

void editSelectedField() {
    const int field = g.calculator.selectedField;
    if (field < 0 || field > 3) return;
    const TermFields t = termFields(field / 2);
    const bool fieldB = field % 2 == 1;
    const int inputCol = fieldB ? entryColumnB : entryColumnA;
    const int inputMaxCol = inputCol + entryWidth;
    // The field is blanked from the column where its value was printed to
    // three columns past its last: whatever stood there is gone.
    locateText(t.row, inputCol - 1);
    for (int column = inputCol - 1; column <= inputMaxCol + 3; ++column) printText(" ");
    readNumber(t.row, inputCol, inputMaxCol);
    (fieldB ? t.b : t.a) = g.ui.inputValue;
    calcCompute();
}

void resultToFirstTerm() {
    resultToTerm(0);
}

void resultToSecondTerm() {
    resultToTerm(1);
}

void toggleFirstTermMode() {
    toggleTermMode(0);
}

void toggleSecondTermMode() {
    toggleTermMode(1);
}

} // namespace velmora
