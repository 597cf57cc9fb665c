// The complex calculator over the chart: its results and their angle rules,
// the error answers with the state kept, the field selection and entry, the
// copies of the result and the form toggles.

#include "calculator/calculator.h"
#include "platform/host.h"
#include "platform/number_parser.h"
#include "platform/screen.h"
#include "program/program.h"
#include "support/chart_screen.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::cells;

const double quarterTurn = std::atan(1.0);
constexpr double noPhase = std::numeric_limits<double>::quiet_NaN();

struct Term {
    double a, b, mode;
};

// A fresh program on the English chart screen that types `keys`; the
// calculator it opens runs until $ or until the keys are used up (the third
// empty poll after them), and the screen then shows what it showed.
class Calculator {
  public:
    explicit Calculator(const std::string& keys)
        : folder_(), program_(keys, 3, (folder_.path() / "trace.txt").string()) {
        test::englishChartScreen(50, 100);
    }
    void setTerms(Term first, Term second, const char* op) {
        CalculatorState& c = g.calculator;
        c.firstTermA = first.a;
        c.firstTermB = first.b;
        c.firstTermMode = first.mode;
        c.secondTermA = second.a;
        c.secondTermB = second.b;
        c.secondTermMode = second.mode;
        c.calcOperation = op;
    }
    // True when $ left the calculator.
    bool run() {
        try {
            runCalculator();
            return true;
        } catch (const ProgramEnd&) {
            return false;
        }
    }
    std::vector<std::string> trace() const { return test::readLines(folder_.path() / "trace.txt"); }

  private:
    test::ScratchFolder folder_;
    test::ScriptedProgram program_;
};

// The number printed from a row and column on (24 cells at most).
double shownNumber(int row, int column) {
    return parseNumber(cells(row, column, 24));
}

bool blank(int row, int column, int width) {
    return cells(row, column, width) == std::string(static_cast<size_t>(width), ' ');
}

// The phase in degrees, 0 up to 360, worked out another way than the
// calculator does.
double phaseOf(double re, double im) {
    const double d = std::atan2(im, re) * 45 / quarterTurn;
    return d < 0 ? d + 360 : d;
}

void expectShownResult(double re, double im, double phase) {
    const double tol = 1e-12;
    EXPECT_EQ(g.calculator.resultShown, 1);
    EXPECT_NEAR(g.calculator.resultRe, re, tol);
    EXPECT_NEAR(g.calculator.resultIm, im, tol);
    EXPECT_NEAR(shownNumber(14, 3), re, tol);
    EXPECT_NEAR(shownNumber(14, 33), im, tol);
    EXPECT_EQ(cells(14, 57, 1), "i");
    EXPECT_NEAR(shownNumber(16, 3), std::hypot(re, im), tol);
    EXPECT_EQ(cells(16, 29, 1), "m");
    EXPECT_EQ(cells(16, 57, 1), "f");
    if (std::isnan(phase)) {
        EXPECT_TRUE(blank(16, 33, 24)) << cells(16, 33, 24);
    } else {
        EXPECT_NEAR(shownNumber(16, 33), phase, 1e-9);
    }
}

TEST(CalculatorResult, EveryOperationAndAngleRule) {
    struct Case {
        const char* name;
        Term first, second;
        const char* op;
        double re, im, phase;
    };
    const double lnRoot2 = std::log(std::sqrt(2.0));
    const std::vector<Case> cases{
        {"start-up: 0, no phase", {0, 0, 0}, {0, 0, 0}, "+", 0, 0, noPhase},
        {"1+j1 / 1-j1", {1, 1, 0}, {1, -1, 0}, "/", 0, 1, 90},
        {"polar 2 at 90 + 0", {2, 90, 1}, {0, 0, 0}, "+", 0, 2, 90},
        {"first minus second", {5, 2, 0}, {1, 7, 0}, "-", 4, -5, phaseOf(4, -5)},
        {"product", {2, 3, 0}, {4, -5, 0}, "*", 23, 2, phaseOf(23, 2)},
        {"polar second term", {0, 0, 0}, {2, 180, 1}, "+", -2, 0, 180},
        {"third quadrant", {-1, -1, 0}, {0, 0, 0}, "+", -1, -1, 225},
        {"second quadrant", {-1, 1, 0}, {0, 0, 0}, "+", -1, 1, 135},
        {"negative imaginary axis", {0, -3, 0}, {0, 0, 0}, "+", 0, -3, 270},
        {"LN of -1 is j pi", {-1, 0, 0}, {7, 7, 0}, "L", 0, 4 * quarterTurn, 90},
        {"LN of 1-j1",
         {1, -1, 0},
         {0, 0, 0},
         "L",
         lnRoot2,
         7 * quarterTurn,
         phaseOf(lnRoot2, 7 * quarterTurn)},
        {"LN of -j1", {0, -1, 0}, {0, 0, 0}, "L", 0, 6 * quarterTurn, 90},
        {"LN of j2",
         {0, 2, 0},
         {0, 0, 0},
         "L",
         std::log(2.0),
         2 * quarterTurn,
         phaseOf(std::log(2.0), 2 * quarterTurn)},
        {"EXP of j3.14159",
         {0, 3.14159, 0},
         {9, 9, 0},
         "E",
         -0.9999999999964793,
         2.65358979335273e-06,
         179.9998479605043},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calculator calc("");
        calc.setTerms(c.first, c.second, c.op);
        EXPECT_FALSE(calc.run());
        expectShownResult(c.re, c.im, c.phase);
    }
}

// The operation keys print their operator at row 11, column 28 and compute.
TEST(CalculatorResult, OperationKeysShowTheirOperator) {
    struct Case {
        const char* keys;
        const char* shown;
        double re, im;
    };
    const std::vector<Case> cases{
        {"*", " * ", -4, -3},
        {"/", " / ", 0, -1},
        {"-", " - ", 3, 1},
        {"+", " + ", -1, 3},
        {"E", "EXP", std::exp(1.0) * std::cos(2.0), std::exp(1.0) * std::sin(2.0)},
        {"L", "LN ", std::log(std::sqrt(5.0)), std::atan(2.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Calculator calc(c.keys);
        calc.setTerms({1, 2, 0}, {-2, 1, 0}, "+");
        EXPECT_FALSE(calc.run());
        EXPECT_EQ(g.calculator.calcOperation, c.keys);
        EXPECT_EQ(cells(11, 28, 3), c.shown);
        EXPECT_EQ(cells(13, 29, 1), "=");
        EXPECT_EQ(cells(15, 29, 1), "=");
        EXPECT_NEAR(g.calculator.resultRe, c.re, 1e-12);
        EXPECT_NEAR(g.calculator.resultIm, c.im, 1e-12);
    }
}

const std::string englishError = "        *******        E R R O R       *******        ";

// A zero divisor and the LN of 0 beep once; an overflow goes to the fault
// handler (beep, one second, beep). Either way the error text replaces the
// result, the terms and the operation stay, and the calculator goes on: a
// later key computes again.
TEST(CalculatorErrors, ErrorTextWithTheStateKept) {
    const double big = 1e200;
    struct Case {
        const char* name;
        Term first, second;
        const char* op;
        std::vector<std::string> trace;
    };
    const std::vector<Case> cases{
        {"division by zero", {1, 1, 0}, {0, 0, 0}, "/", {"beep"}},
        {"LN of 0", {0, 0, 0}, {5, 5, 0}, "L", {"beep"}},
        {"EXP overflow", {710, 0, 0}, {0, 0, 0}, "E", {"beep", "wait 1", "beep"}},
        {"product overflow", {big, 0, 0}, {big, 0, 0}, "*", {"beep", "wait 1", "beep"}},
        {"divisor overflow", {1, 0, 0}, {big, 0, 0}, "/", {"beep", "wait 1", "beep"}},
        {"modulus overflow", {big, big, 0}, {0, 0, 0}, "+", {"beep", "wait 1", "beep"}},
        {"phase slope overflow", {1e-300, 1e300, 0}, {0, 0, 0}, "+", {"beep", "wait 1", "beep"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calculator calc("");
        calc.setTerms(c.first, c.second, c.op);
        EXPECT_FALSE(calc.run());
        EXPECT_EQ(calc.trace(), c.trace);
        EXPECT_EQ(cells(14, 3, 54), englishError);
        EXPECT_EQ(cells(16, 3, 54), englishError);
        EXPECT_EQ(g.calculator.resultShown, 0);
        const CalculatorState& s = g.calculator;
        EXPECT_EQ(s.firstTermA, c.first.a);
        EXPECT_EQ(s.firstTermB, c.first.b);
        EXPECT_EQ(s.secondTermA, c.second.a);
        EXPECT_EQ(s.secondTermB, c.second.b);
        EXPECT_EQ(s.calcOperation, c.op);
    }
}

TEST(CalculatorErrors, KeysAfterAnErrorComputeAgain) {
    Calculator calc("+");
    calc.setTerms({1, 1, 0}, {0, 0, 0}, "/");
    EXPECT_FALSE(calc.run());
    expectShownResult(1, 1, 45);
}

// N and D with the error text showing copy nothing: the result of an
// earlier computation is not what the screen shows.
TEST(CalculatorErrors, NothingToCopyWhileTheErrorShows) {
    Calculator calc("+N/D");
    calc.setTerms({2, 3, 0}, {0, 0, 0}, "/");
    EXPECT_FALSE(calc.run());
    const CalculatorState& s = g.calculator;
    EXPECT_EQ(s.firstTermA, 2); // N after the division by zero
    EXPECT_EQ(s.firstTermB, 3);
    EXPECT_EQ(s.secondTermA, 0); // D after the second one
    EXPECT_EQ(s.secondTermB, 0);
    EXPECT_EQ(cells(14, 3, 54), englishError);
}

// Pixels of an underline: x 18..202 or 258..442 at y 142 or 170.
bool underlined(int field, int colour) {
    const int x1 = field % 2 == 0 ? 18 : 258;
    const int y = field < 2 ? 142 : 170;
    for (int x = x1; x <= x1 + 184; ++x)
        if (screenPixel(x, y) != colour) return false;
    return true;
}

int underlinedField() {
    int found = -1;
    for (int f = 0; f < 4; ++f) {
        if (underlined(f, 12)) {
            if (found >= 0) return -2; // more than one
            found = f;
        } else if (!underlined(f, 0)) {
            return -3; // a remnant of an underline
        }
    }
    return found;
}

TEST(CalculatorFields, SelectionKeysMoveTheUnderline) {
    struct Case {
        const char* keys;
        int field;
    };
    const std::vector<Case> cases{
        {"", 0},
        {"\t", 1},
        {"\t\\", 3},
        {"\t\\ ", 0},
        {"\\", 2},
        {"\\\t", 3},
        {"    ", 0},
        {"  ", 2},
        {"\t\t", 0},
        {"\\\\", 0},
        // after the hardcopy's question (no printer chosen) the underline
        // keeps its place on the screen
        {"Wx\t", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Calculator calc(c.keys);
        EXPECT_FALSE(calc.run());
        EXPECT_EQ(g.calculator.selectedField, c.field);
        EXPECT_EQ(underlinedField(), c.field);
    }
}

// Enter reads the selected field; whatever number is typed, the calculator
// goes on and stores it (beyond a double's range the largest double).
TEST(CalculatorFields, EnterStoresTheTypedNumber) {
    const double maxDouble = std::numeric_limits<double>::max();
    struct Case {
        const char* typed;
        double value;
    };
    const std::vector<Case> cases{
        {"-2.5", -2.5},
        {"0", 0},
        {"1E999", maxDouble},
        {"-1E999", -maxDouble},
        {"1E-999", 0},
        {"4.9E-324", 4.9e-324},
        {"", 0},
        {"123456789012345678", 123456789012345678.0}, // the field holds 18 characters
        {"1234567890123456789", 123456789012345678.0},
    };
    const char* selections[] = {"", "\t", "\\", "\\\t"};
    for (const Case& c : cases) {
        for (int field = 0; field < 4; ++field) {
            SCOPED_TRACE(std::string(c.typed) + " into field " + std::to_string(field));
            Calculator calc(std::string(selections[field]) + "\r" + c.typed + "\r/$");
            calc.setTerms({7, 7, 0}, {7, 7, 0}, "+");
            EXPECT_TRUE(calc.run());
            const CalculatorState& s = g.calculator;
            const double values[] = {s.firstTermA, s.firstTermB, s.secondTermA, s.secondTermB};
            for (int f = 0; f < 4; ++f) EXPECT_EQ(values[f], f == field ? c.value : 7);
        }
    }
}

// The typed text stays on the screen as typed, the old value wiped.
TEST(CalculatorFields, TypedTextStaysAsTyped) {
    Calculator calc("\t\r-4e1\r");
    calc.setTerms({-1.25e-100, -3.75e+200, 0}, {0, 0, 0}, "+");
    EXPECT_FALSE(calc.run());
    EXPECT_EQ(cells(10, 3, 24), "-1.25E-100              ");
    EXPECT_EQ(cells(10, 33, 24), " -4e1                   ");
    EXPECT_EQ(cells(10, 57, 1), "i");
    EXPECT_NEAR(g.calculator.resultIm, -40, 0);
}

TEST(CalculatorTerms, ResultCopiedIntoATermInRectangularForm) {
    {
        SCOPED_TRACE("N after 3 - j4");
        Calculator calc("N");
        calc.setTerms({0, 0, 1}, {3, -4, 0}, "+");
        EXPECT_FALSE(calc.run());
        const CalculatorState& s = g.calculator;
        EXPECT_EQ(s.firstTermA, 3);
        EXPECT_EQ(s.firstTermB, -4);
        EXPECT_EQ(s.firstTermMode, 0);
        EXPECT_EQ(cells(10, 3, 3), " 3 ");
        EXPECT_EQ(cells(10, 33, 3), "-4 ");
        EXPECT_EQ(cells(10, 57, 1), "i");
        expectShownResult(6, -8, phaseOf(6, -8)); // computed again
    }
    {
        SCOPED_TRACE("D after 1 + j2 times j");
        Calculator calc("D");
        calc.setTerms({1, 2, 0}, {1, 90, 1}, "*");
        EXPECT_FALSE(calc.run());
        const CalculatorState& s = g.calculator;
        EXPECT_NEAR(s.secondTermA, -2, 1e-15);
        EXPECT_NEAR(s.secondTermB, 1, 1e-15);
        EXPECT_EQ(s.secondTermMode, 0);
        EXPECT_EQ(cells(12, 57, 1), "i");
        EXPECT_NEAR(s.resultRe, -4, 1e-12);
        EXPECT_NEAR(s.resultIm, -3, 1e-12);
    }
}

// The form keys read the same two values the other way.
TEST(CalculatorTerms, FormTogglesReinterpretTheValues) {
    struct Case {
        const char* keys;
        double firstMode, secondMode;
        double re, im;
    };
    const double deg4 = 4 * quarterTurn / 45;
    const std::vector<Case> cases{
        {">", 1, 0, 3 * std::cos(deg4), 3 * std::sin(deg4)},
        {">>", 0, 0, 3, 4},
        {"<", 0, 1, 3 + std::cos(2 * deg4) * -1, 4 + std::sin(2 * deg4) * -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Calculator calc(c.keys);
        calc.setTerms({3, 4, 0}, {-1, 8, 0}, "+");
        // with the second term in form "i", -1 + j8 is added
        const double addRe = c.secondMode == 1 ? 0 : -1;
        const double addIm = c.secondMode == 1 ? 0 : 8;
        EXPECT_FALSE(calc.run());
        const CalculatorState& s = g.calculator;
        EXPECT_EQ(s.firstTermMode, c.firstMode);
        EXPECT_EQ(s.secondTermMode, c.secondMode);
        EXPECT_EQ(s.firstTermA, 3);
        EXPECT_EQ(s.firstTermB, 4);
        EXPECT_EQ(cells(10, 57, 1), c.firstMode == 1 ? "f" : "i");
        EXPECT_EQ(cells(12, 57, 1), c.secondMode == 1 ? "f" : "i");
        EXPECT_NEAR(s.resultRe, c.re + (c.secondMode == 1 ? 0 : addRe), 1e-12);
        EXPECT_NEAR(s.resultIm, c.im + (c.secondMode == 1 ? 0 : addIm), 1e-12);
    }
}

// The state outlives the calculator; the selection starts at field 0 again.
TEST(CalculatorTerms, StateOutlivesTheCalculator) {
    Calculator calc("\\\r2\r*>$\t$");
    EXPECT_TRUE(calc.run()); // left with field 2 selected
    EXPECT_TRUE(calc.run());
    const CalculatorState& s = g.calculator;
    EXPECT_EQ(s.secondTermA, 2);
    EXPECT_EQ(s.firstTermMode, 1);
    EXPECT_EQ(s.calcOperation, "*");
    EXPECT_EQ(s.selectedField, 1);
}

// An operation the calculator does not know (a damaged network file) shows
// no operator and no result, until an operation key is pressed.
TEST(CalculatorTerms, UnknownOperationHasNoResult) {
    Calculator calc("");
    calc.setTerms({1, 1, 0}, {1, 1, 0}, "x");
    EXPECT_FALSE(calc.run());
    EXPECT_EQ(cells(11, 28, 3), "   ");
    EXPECT_EQ(cells(14, 3, 54), englishError);
    EXPECT_EQ(g.calculator.resultShown, 0);
}

} // namespace
} // namespace velmora
