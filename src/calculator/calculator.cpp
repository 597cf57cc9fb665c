// The complex calculator: the panel over the chart and its key loop.
//
//   runCalculator ...... save the chart, draw the panel, the help page, the
//                        terms, the selection and the result; keys until $
//   calculatorKey ...... one key of the loop

#include "calculator/calculator.h"

#include "calculator/calculator_panel.h"
#include "calculator/calculator_terms.h"
#include "output/hardcopy.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "program/program.h"
#include "ui/help_pages.h"
#include "ui/screen_layout.h"

#include <string>

namespace velmora {

namespace {

constexpr char tabKey = 9;
constexpr char enterKey = 13;

void setOperation(char op) {
    g.calculator.calcOperation = std::string(1, op);
    showOperation();
}

// The hardcopy prints the screen as the calculator shows it, and leaves the
// chart viewport behind; the calculator draws with the whole screen.
void printCalculatorScreen() {
    printScreen();
    setViewportWhole();
}

// One key; false for $, which leaves the calculator.
bool calculatorKey(const std::string& key) {
    if (key.size() != 1) return true; // none, or an extended key
    switch (key[0]) {
    case '$':
        return false;
    case 'N':
        resultToFirstTerm();
        break;
    case 'D':
        resultToSecondTerm();
        break;
    case 'W':
        printCalculatorScreen();
        break;
    case '>':
        toggleFirstTermMode();
        break;
    case '<':
        toggleSecondTermMode();
        break;
    case 'E':
    case 'L':
    case '+':
    case '-':
    case '*':
    case '/':
        setOperation(key[0]);
        break;
    case ' ':
        nextField();
        break;
    case tabKey:
        toggleFieldHorizontal();
        break;
    case '\\':
        toggleFieldVertical();
        break;
    case enterKey:
        editSelectedField();
        break;
    default:
        break;
    }
    return true;
}

} // namespace

void runCalculator() {
    // From here on the computation answers arithmetic faults with its own
    // handler (calcCompute).
    setViewportWhole();
    saveChartArea();
    drawCalculatorPanel();
    showCalculatorHelp();
    printTermRow(0);
    printTermRow(1);
    g.calculator.selectedField = 3;
    nextField(); // field 0 underlined
    showOperation();
    while (calculatorKey(pollKey())) {
    }
    setViewportWhole();
    restoreChartArea();
    setChartViewport();
}

} // namespace velmora
