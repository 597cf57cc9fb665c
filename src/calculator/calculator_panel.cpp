// The calculator's panel.
//
//   drawCalculatorPanel .. the cleared rectangle, its box and two rules
//   printTermRow ......... a term's two values and its form letter
//   showOperation ........ the operator at row 11, the "=" signs, the result
//   nextField, toggle* ... the selected field and its underline

#include "calculator/calculator_panel.h"

#include "calculator/calculator_compute.h"
#include "calculator/calculator_terms.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "program/program.h"

#include <array>
#include <string>

namespace velmora {

namespace {

constexpr int panelColour = 14;
constexpr int underlineColour = 12;
constexpr int eraseColour = 0;
constexpr int fieldCount = 4;

// Where each field's underline runs, in screen pixels.
struct Underline {
    int x1;
    int x2;
    int y;
};
constexpr std::array<Underline, fieldCount> underlines{{
    {18, 202, 142},  // first term A
    {258, 442, 142}, // first term B
    {18, 202, 170},  // second term A
    {258, 442, 170}, // second term B
}};

// The underlines are absolute screen positions, whatever viewport a command
// called from the calculator left behind.
void drawUnderline(int field, int colour) {
    if (field < 0 || field >= fieldCount) return;
    const Underline& u = underlines[static_cast<size_t>(field)];
    setViewportWhole();
    drawLine(u.x1, u.y, u.x2, u.y, colour);
}

void selectField(int16_t field) {
    drawUnderline(g.calculator.selectedField, eraseColour);
    g.calculator.selectedField = field;
    drawUnderline(field, underlineColour);
}

int16_t currentField() {
    const int16_t f = g.calculator.selectedField;
    return f >= 0 && f < fieldCount ? f : int16_t{0};
}

void printOperationText(const std::string& op) {
    locateText(operationRow, operationColumn);
    if (op == "E") {
        printText("EXP");
    } else if (op == "L") {
        printText("LN ");
    } else if (op == "+" || op == "-" || op == "*" || op == "/") {
        printText(" " + op + " ");
    }
}

} // namespace

void drawCalculatorPanel() {
    setViewport(7, 117, 463, 232);
    clearViewport();
    setViewportWhole();
    drawBox(8, 118, 462, 231, panelColour);
    drawLine(9, 175, 461, 175, panelColour);
    drawLine(9, 202, 461, 202, panelColour);
}

void printTermRow(int term) {
    const TermFields t = termFields(term);
    locateText(t.row, fieldAColumn);
    printText(rowBlanks);
    locateText(t.row, fieldAColumn);
    printNumber(t.a);
    locateText(t.row, fieldBColumn);
    printNumber(t.b);
    printFormLetter(term);
}

void printFormLetter(int term) {
    const TermFields t = termFields(term);
    locateText(t.row, formLetterColumn);
    printText(isPolar(t.mode) ? "f" : "i");
}

void showOperation() {
    printOperationText(g.calculator.calcOperation);
    locateText(rectangularEqualsRow, equalsColumn);
    printText("=");
    locateText(polarEqualsRow, equalsColumn);
    printText("=");
    calcCompute();
}

void nextField() {
    selectField(static_cast<int16_t>((currentField() + 1) % fieldCount));
}

void toggleFieldHorizontal() {
    selectField(static_cast<int16_t>(currentField() ^ 1));
}

void toggleFieldVertical() {
    selectField(static_cast<int16_t>(currentField() ^ 2));
}

} // namespace velmora
