// The element editor (F8): its refusals, appending and replacing, the answer
// texts kept between dialogs, the line questions over the connection
// picture, and the element list lines.

#include "chart/connection_picture.h"
#include "chart/element_editor.h"
#include "network/element_kinds.h"
#include "platform/headless/screen_dumps.h"
#include "platform/host.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "program/program.h"
#include "support/chart_screen.h"
#include "support/scripted.h"
#include "ui/language.h"
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::cells;

// The list line of element k: kind, number, connection and their blanks.
std::string listLine(int k) {
    return cells(12 + k, 60, 14);
}

// A program on the headless host whose trace is kept in a scratch folder.
class EditorProgram {
  public:
    explicit EditorProgram(const std::string& script, long idlePolls = 1000)
        : prog_(script, idlePolls, (folder_.path() / "trace.txt").string()) {
        setUpScreen();
    }
    int beeps() const {
        std::ifstream in(folder_.path() / "trace.txt");
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line == "beep" ? 1 : 0;
        return n;
    }

  private:
    // A fresh network with a start point: frame, legend with the "*" at the
    // cursor row, images; Z0 50 and f0 100.
    static void setUpScreen() {
        test::englishChartScreen(50, 100);
        setTextColour(15);
        locateText(12, 60);
        printText(g.ui.texts.textElementHeader);
        g.network.nodeTable[0][node::drawn] = 1;
        g.network.nodeTable[0][node::gammaRe] = 0.2;
        g.network.nodeTable[0][node::gammaIm] = 0.1;
        g.ui.promptAreaSaved = 1;
    }

    test::ScratchFolder folder_;
    test::ScriptedProgram prog_;
};

void setElement(size_t k, char kind, double value, char connection) {
    g.network.elementTable[k][field::kindCode] = static_cast<unsigned char>(kind);
    g.network.elementTable[k][field::value] = value;
    g.network.elementTable[k][field::connectionCode] = static_cast<unsigned char>(connection);
}

// A network of n series capacitors, each in the list.
void fillNetwork(int n) {
    g.network.elementCount = n;
    for (int k = 1; k <= n; ++k) {
        setElement(static_cast<size_t>(k), 'C', 10.0 * k, 'S');
        printElementLine(k);
    }
}

// The run ends while the dialog waits for a key; true when it was waiting.
template <typename F> bool runUntilScriptEnds(F f) {
    try {
        f();
    } catch (const ProgramEnd&) {
        return true;
    }
    return false;
}

int markerRow() {
    int found = 0;
    for (int row = 13; row <= 21; ++row)
        if (readCellCharacter(row, 79) == '*') found = found == 0 ? row : -1;
    return found;
}

TEST(EditElement, RefusedWithoutStartPointOrRoom) {
    struct Case {
        const char* name;
        bool startPoint;
        int elements;
    };
    const Case cases[] = {{"no start point", false, 0}, {"eight elements", true, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorProgram prog("Z10{Enter}S");
        g.network.nodeTable[0][node::drawn] = c.startPoint ? 1 : 0;
        fillNetwork(c.elements);
        const std::vector<uint8_t> before = g.platform.screen.pixels;
        editElement();
        EXPECT_EQ(prog.beeps(), 1);
        EXPECT_EQ(g.network.elementCount, c.elements);
        EXPECT_EQ(g.platform.screen.pixels, before);
        EXPECT_EQ(g.chart.kindText, ""); // no question was asked
    }
}

TEST(EditElement, ReplacesTheSelectedElementOfAFullTable) {
    EditorProgram prog("L2.5{Enter}P");
    fillNetwork(8);
    g.network.selectedElement = 3;
    locateText(21, 79);
    printText(" ");
    locateText(15, 79);
    printText("*");
    editElement();
    EXPECT_EQ(prog.beeps(), 0);
    EXPECT_EQ(g.network.elementCount, 8);
    EXPECT_EQ(g.network.workElement, 3);
    EXPECT_EQ(g.network.elementTable[3][field::kindCode], 'L');
    EXPECT_EQ(g.network.elementTable[3][field::value], 2.5);
    EXPECT_EQ(g.network.elementTable[3][field::connectionCode], 'P');
    EXPECT_EQ(listLine(3), "L +2.50E+00 P ");
    EXPECT_EQ(listLine(4), "C +4.00E+01 S "); // the others as they were
    EXPECT_EQ(cells(15, 73, 4), " D-C");
    EXPECT_EQ(g.network.selectedElement, 9);
    EXPECT_EQ(markerRow(), 21);
    EXPECT_EQ(g.network.evalFirst, 3);
    EXPECT_EQ(g.network.evalLast, 8);
}

// Unasked questions store the text of their last answer: the L after a Z
// whose reactance was 50 gets 50 as its impedance parameter.
TEST(EditElement, AnAppendedElementKeepsTheAnswersOfEarlierDialogs) {
    EditorProgram prog("Z100{Enter}50{Enter}S"
                       "L1.5{Enter}XP");
    editElement();
    editElement();
    EXPECT_EQ(prog.beeps(), 1); // the X at the connection question
    EXPECT_EQ(g.network.elementCount, 2);
    const auto& z = g.network.elementTable[1];
    EXPECT_EQ(z[field::kindCode], 'Z');
    EXPECT_EQ(z[field::value], 100);
    EXPECT_EQ(z[field::connectionCode], 'S');
    EXPECT_EQ(g.network.elementParams[1][param::impedanceParam], 50);
    const auto& l = g.network.elementTable[2];
    EXPECT_EQ(l[field::kindCode], 'L');
    EXPECT_EQ(l[field::value], 1.5);
    EXPECT_EQ(l[field::connectionCode], 'P');
    EXPECT_EQ(g.network.elementParams[2][param::impedanceParam], 50);
    EXPECT_EQ(g.network.elementParams[2][param::velocityFactor], 0); // never answered
    EXPECT_EQ(g.network.elementParams[2][param::attenuationDbPerM], 0);
    EXPECT_EQ(listLine(1), "Z +1.00E+02 S ");
    EXPECT_EQ(listLine(2), "L +1.50E+00 P ");
    EXPECT_EQ(g.network.evalFirst, 2);
    EXPECT_EQ(g.network.evalLast, 2);
}

// A kind key that is not Z, L, C or T, or an empty value, ends the dialog
// without change and puts the prompt area back.
TEST(EditElement, WrongKindOrEmptyValueEndsWithoutChange) {
    struct Case {
        const char* script;
        int beeps;
    };
    const Case cases[] = {{"z", 1}, {"t", 1}, {"{Up}", 1}, {"C{Enter}", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EditorProgram prog(c.script);
        fillNetwork(1);
        const std::vector<uint8_t> before = g.platform.screen.pixels;
        const auto table = g.network.elementTable;
        editElement();
        EXPECT_EQ(prog.beeps(), c.beeps);
        EXPECT_EQ(g.network.elementCount, 1);
        EXPECT_EQ(g.network.elementTable, table);
        EXPECT_EQ(g.platform.screen.pixels, before);
    }
}

// The first question names every kind of the table, in its order, so a new
// kind is offered where it is taken.
TEST(EditElement, TheKindQuestionNamesEveryKind) {
    std::string letters;
    for (const ElementKindRow& kind : elementKinds())
        letters += (letters.empty() ? "(" : "-") + std::string(1, kind.letter);
    const std::string question = "Comp.type" + letters + ")";
    EditorProgram prog("");
    fillNetwork(1);
    ASSERT_TRUE(runUntilScriptEnds(editElement));
    EXPECT_EQ(cells(22, 60, static_cast<int>(question.size())), question);
}

TEST(EditElement, LineTakesOnlyItsConnectionDigits) {
    for (char digit = '0'; digit <= '4'; ++digit) {
        SCOPED_TRACE(digit);
        // An empty line impedance, and later an empty velocity factor, start
        // the line questions over; S and P are no line connections.
        EditorProgram prog(std::string("T0.5{Enter}{Enter}75{Enter}{Enter}"
                                       "80{Enter}.66{Enter}{Enter}SP") +
                           digit);
        editElement();
        EXPECT_EQ(prog.beeps(), 2);
        EXPECT_EQ(g.network.elementCount, 1);
        EXPECT_EQ(g.network.elementTable[1][field::kindCode], 'T');
        EXPECT_EQ(g.network.elementTable[1][field::value], 0.5);
        EXPECT_EQ(g.network.elementTable[1][field::connectionCode], digit);
        EXPECT_EQ(g.network.elementParams[1][param::impedanceParam], 80);
        EXPECT_EQ(g.network.elementParams[1][param::velocityFactor], 0.66);
        EXPECT_EQ(g.network.elementParams[1][param::attenuationDbPerM], 0);
        EXPECT_EQ(listLine(1), std::string("T +5.00E-01 ") + digit + " ");
    }
}

// A band of the chart with a colour in every pixel that depends on its place.
void paintBand() {
    for (int y = 117; y <= 232; ++y)
        for (int x = 0; x <= 470; ++x) screenPixel(x, y) = static_cast<uint8_t>((x * 5 + y) % 16);
}

std::vector<uint8_t> band() {
    std::vector<uint8_t> pixels;
    for (int y = 110; y <= 240; ++y)
        for (int x = 0; x <= 480; ++x) pixels.push_back(screenPixel(x, y));
    return pixels;
}

TEST(ConnectionPicture, StaysAfterAWrongDigit) {
    EditorProgram prog("75{Enter}.66{Enter}0.1{Enter}9", 3);
    paintBand();
    clearPromptArea();
    ASSERT_TRUE(runUntilScriptEnds(askLineParameters));
    EXPECT_EQ(prog.beeps(), 1);
    EXPECT_EQ(screenPixel(8, 118), 14); // the frame
    EXPECT_EQ(screenPixel(462, 231), 14);
    EXPECT_EQ(screenPixel(100, 200), 0); // cleared
    // The five symbols at 92-pixel steps: the line section's outer
    // conductor, both series stubs, both shunt stubs and the last one's short.
    EXPECT_EQ(screenPixel(20 + 27, 129 + 16), 15);
    EXPECT_EQ(screenPixel(112 + 24, 129 + 50), 15);
    EXPECT_EQ(screenPixel(112 + 27, 129 + 45), 0);
    EXPECT_EQ(screenPixel(204 + 27, 129 + 45), 15);
    EXPECT_EQ(screenPixel(296 + 48, 129 + 42), 15);
    EXPECT_EQ(screenPixel(388 + 44, 129 + 45), 15);
    EXPECT_EQ(screenPixel(296 + 44, 129 + 45), 0);
    EXPECT_EQ(cells(16, 7, 47), "0          1           2           3          4");
    EXPECT_EQ(cells(23, 62, 18), "Conn.(0 1 2 3 4)  "); // asked again
}

TEST(ConnectionPicture, TheBandComesBackAfterARightDigit) {
    EditorProgram prog("75{Enter}.66{Enter}0.1{Enter}92");
    paintBand();
    clearPromptArea();
    const std::vector<uint8_t> before = band();
    askLineParameters();
    EXPECT_EQ(g.chart.connectionText, "2");
    EXPECT_EQ(band(), before);
    EXPECT_EQ(g.platform.screen.viewX1, 1); // the chart viewport again
    EXPECT_EQ(g.platform.screen.viewY2, 348);
}

TEST(ElementList, ShowsEveryStoredNumberInNineCharacters) {
    struct Case {
        double value;
        const char* shown;
    };
    const double huge = std::numeric_limits<double>::max();
    const Case cases[] = {
        {4.99, "+5.00E+00"},   // " 4.99": a 9 in fifth place, nudged to 4.99998
        {-4.99, "-5.00E+00"},  //
        {4.98, "+4.98E+00"},   //
        {0.0999, "+1.00E-01"}, // " .0999"
        {123.9, "+1.24E+02"},  // " 123.9": no nudge, the fifth character is "."
        {1.894, "+1.90E+00"},  // nudged across the rounding of the last digit
        {0, "+0.00E+00"},       {2.5e38, "+2.50E+38"},
        {1e300, "+1.0E+300"}, // beyond single range: kept, one decimal less
        {-1e300, "-1.0E+300"},  {huge, "+1.8E+308"},
        {1e-300, "+0.00E+00"}, // below single range
        {-1e-300, "+0.00E+00"}, {1e-40, "+1.00E-40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EditorProgram prog("");
        setElement(1, 'Z', c.value, 'P');
        g.network.elementParams[1][param::impedanceParam] = -c.value;
        printElementLine(1);
        EXPECT_EQ(listLine(1), std::string("Z ") + c.shown + " P ");
        EXPECT_EQ(cells(13, 73, 4), " A-Z");
        EXPECT_EQ(g.network.elementTable[1][field::value], c.value); // the nudge is for display
        printElementParamLine(1);
        const std::string shown = listLine(1);
        EXPECT_EQ(shown.substr(0, 2), "Z ");
        EXPECT_EQ(shown.substr(11), " P ");
    }
}

// Whatever is typed, the network takes it as its value and the list shows it.
TEST(EditElement, ExtremeValuesAreStoredAsTyped) {
    struct Case {
        const char* typed;
        double stored;
        const char* shown;
    };
    const Case cases[] = {
        {"0", 0, "+0.00E+00"},
        {"-3", -3, "-3.00E+00"},
        {"1e300", 1e300, "+1.0E+300"},
        {"1e999", std::numeric_limits<double>::max(), "+1.8E+308"},
        {"-1e-300", -1e-300, "+0.00E+00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EditorProgram prog(std::string("Z") + c.typed + "{Enter}" + c.typed + "{Enter}S");
        editElement();
        EXPECT_EQ(g.network.elementTable[1][field::value], c.stored);
        EXPECT_EQ(g.network.elementParams[1][param::impedanceParam], c.stored);
        EXPECT_EQ(listLine(1), std::string("Z ") + c.shown + " S ");
        EXPECT_EQ(cells(13, 73, 4), " A-Z");
    }
}

} // namespace
} // namespace velmora
