// The schematic: the framed band, the symbol of every kind and connection in
// its slot, the empty slots as rails, the keys that print and leave, and the
// chart band put back as it was.

#include "output/schematic.h"
#include "output/schematic_quality.h"
#include "platform/host.h"
#include "platform/screen.h"
#include "program/program.h"
#include "support/screen_cells.h"
#include "support/scripted.h"
#include "ui/language.h"
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace velmora {
namespace {

constexpr int slotY = 129;

int slotX(int slot) {
    return 20 + 54 * (slot - 1);
}

// A screen whose every pixel has a colour depending on its place, so that
// anything put back in the wrong place or not at all shows.
void paintPattern() {
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            screenPixel(x, y) = static_cast<uint8_t>((x * 7 + y * 3) % 16);
    setChartViewport();
}

void setElement(size_t k, char kind, char connection) {
    g.network.elementTable[k][field::kindCode] = static_cast<unsigned char>(kind);
    g.network.elementTable[k][field::connectionCode] = static_cast<unsigned char>(connection);
}

// The schematic is shown and the run ends while it waits for a key; true
// when it was still waiting then.
bool showUntilScriptEnds() {
    try {
        drawSchematic();
    } catch (const ProgramEnd&) {
        return true;
    }
    return false;
}

TEST(Schematic, EmptyNetworkShowsTwoUnbrokenRailsInTheFrame) {
    test::ScriptedProgram prog("", 3);
    paintPattern();
    ASSERT_TRUE(showUntilScriptEnds());
    for (int x = 20; x <= 452; ++x) {
        ASSERT_EQ(screenPixel(x, 139), 15) << "top rail at x " << x;
        ASSERT_EQ(screenPixel(x, 209), 15) << "bottom rail at x " << x;
    }
    const std::vector<std::pair<int, int>> frame{{8, 118},   {462, 118}, {8, 231},   {462, 231},
                                                 {235, 118}, {8, 175},   {462, 175}, {235, 231}};
    for (const auto& [x, y] : frame) EXPECT_EQ(screenPixel(x, y), 14) << x << "," << y;
    const std::vector<std::pair<int, int>> cleared{{7, 117},   {463, 232}, {19, 139}, {453, 139},
                                                   {235, 140}, {235, 174}, {100, 208}};
    for (const auto& [x, y] : cleared) EXPECT_EQ(screenPixel(x, y), 0) << x << "," << y;
    // Beside and above the cleared rectangle the chart stays as it was.
    EXPECT_EQ(screenPixel(6, 150), (6 * 7 + 150 * 3) % 16);
    EXPECT_EQ(screenPixel(464, 150), (464 * 7 + 150 * 3) % 16);
    EXPECT_EQ(screenPixel(100, 116), (100 * 7 + 116 * 3) % 16);
    EXPECT_EQ(screenPixel(100, 233), (100 * 7 + 233 * 3) % 16);
}

// Each pair in slot 3, with pixels (relative to the slot origin) that its
// symbol lights and pixels that it leaves dark where another symbol would
// light them.
struct SymbolCase {
    char kind;
    char connection;
    std::vector<std::pair<int, int>> lit;
    std::vector<std::pair<int, int>> dark;
};

const std::vector<SymbolCase> symbolCases{
    {'Z', 'P', {{27, 10}, {22, 45}, {32, 45}, {27, 70}, {5, 80}}, {{25, 45}, {27, 45}}},
    {'Z', 'S', {{3, 10}, {27, 7}, {27, 13}, {50, 10}, {5, 80}}, {{27, 10}, {27, 30}, {26, 11}}},
    {'L', 'P', {{22, 45}, {25, 43}, {27, 47}, {29, 47}}, {{30, 47}, {27, 45}}},
    {'L', 'S', {{27, 7}, {26, 9}, {27, 11}, {28, 11}}, {{27, 10}, {26, 12}}},
    {'C', 'P', {{27, 40}, {17, 43}, {37, 47}, {27, 50}}, {{27, 45}, {16, 43}}},
    {'C', 'S', {{24, 3}, {30, 17}, {10, 10}, {40, 10}}, {{27, 10}, {24, 2}}},
    {'T', '0', {{3, 10}, {27, 8}, {27, 12}, {27, 16}, {27, 50}, {50, 10}}, {{27, 10}, {27, 14}}},
    {'T', '7', {{3, 10}, {27, 8}, {27, 12}, {27, 16}, {27, 50}, {50, 10}}, {{27, 10}, {27, 14}}},
    {'T', 'S', {{27, 8}, {27, 16}, {27, 50}}, {{27, 10}}},
    {'T', '1', {{24, 50}, {30, 30}, {20, 10}, {35, 10}}, {{27, 10}, {27, 45}, {24, 51}}},
    {'T', '2', {{24, 50}, {22, 45}, {27, 45}, {32, 45}}, {{27, 10}, {27, 46}}},
    {'T', '3', {{10, 30}, {10, 60}, {48, 42}, {30, 48}, {27, 10}}, {{44, 45}, {10, 45}, {49, 42}}},
    {'T', '4', {{44, 40}, {44, 45}, {44, 50}, {48, 48}}, {{10, 45}, {45, 45}}},
    // Pairs that are no element draw nothing, not even the wires.
    {'Z', 'X', {}, {{5, 10}, {27, 10}, {5, 80}, {27, 80}, {50, 80}}},
    {'Q', 'S', {}, {{5, 10}, {27, 10}, {5, 80}, {27, 80}, {50, 80}}},
    {'L', 's', {}, {{5, 10}, {27, 10}, {5, 80}, {27, 80}, {50, 80}}},
};

TEST(Schematic, EveryPairDrawsItsSymbolInItsSlot) {
    for (const SymbolCase& c : symbolCases) {
        test::ScriptedProgram prog("", 3);
        paintPattern();
        g.network.elementCount = 3;
        setElement(1, 'Q', 'Q'); // slots 1 and 2 stay empty
        setElement(2, 'Q', 'Q');
        setElement(3, c.kind, c.connection);
        ASSERT_TRUE(showUntilScriptEnds());
        const std::string name = std::string{c.kind, ' ', c.connection};
        const int x0 = slotX(3);
        for (const auto& [x, y] : c.lit)
            EXPECT_EQ(screenPixel(x0 + x, slotY + y), 15) << name << " lit " << x << "," << y;
        for (const auto& [x, y] : c.dark)
            EXPECT_EQ(screenPixel(x0 + x, slotY + y), 0) << name << " dark " << x << "," << y;
        // The slots after the network are empty ones, the two wires.
        EXPECT_EQ(screenPixel(slotX(4) + 27, 139), 15) << name;
        EXPECT_EQ(screenPixel(slotX(8) + 53, 209), 15) << name;
    }
}

TEST(Schematic, EightElementsLeaveNoEmptySlot) {
    test::ScriptedProgram prog("", 3);
    paintPattern();
    g.network.elementCount = 8;
    for (size_t k = 1; k <= 8; ++k) setElement(k, 'C', 'S');
    ASSERT_TRUE(showUntilScriptEnds());
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_EQ(screenPixel(slotX(slot) + 24, slotY + 3), 15) << "slot " << slot;
        EXPECT_EQ(screenPixel(slotX(slot) + 27, 139), 0) << "slot " << slot; // the plates' gap
    }
}

TEST(SchematicQualityLabel, AsManyDigitsAsSixCharactersHold) {
    const std::vector<std::pair<double, const char*>> cases{
        {37.5, "Q=37.5"},    {40, "Q=40"},
        {1.0 / 3, "Q=.333"}, {123.456, "Q=123"},
        {999.4, "Q=999"},    {999.5, "Q=1000"},
        {1234, "Q=1234"},    {9999.4, "Q=9999"},
        {9999.5, "Q=1E4"},   {26000, "Q=3E4"},
        {0.0012, "Q=.001"},  {0.00012, "Q=1E-4"},
        {1.6e100, "Q2E100"}, {1.7976931348623157e308, "Q2E308"},
        {1e-99, "Q1E-99"},   {1e-100, "Q<E-99"},
    };
    for (const auto& [q, label] : cases) {
        EXPECT_EQ(qualityLabel(q), label) << q;
        EXPECT_LE(qualityLabel(q).size(), static_cast<size_t>(qualityLabelWidth)) << q;
    }
}

// Each L and C with a finite Q gets its label under its slot, centred in a
// field of six cells (columns 4, 11, 17, 24, 31, 38, 44, 51): text row 16,
// between the bottom wire and the frame. Nothing else is written there, so
// an ideal network's schematic has no text at all.
TEST(Schematic, TheQualityFactorOfEachLossyLOrCStandsUnderItsSlot) {
    test::ScriptedProgram prog("", 3);
    paintPattern();
    g.network.elementCount = 8;
    const std::vector<std::tuple<char, char, double, const char*>> slots{
        {'L', 'S', 37.5, "Q=37.5"}, {'C', 'P', 1.0 / 3, "Q=.333"}, {'L', 'P', 0, nullptr},
        {'Z', 'S', 50, nullptr},    {'C', 'S', 40, " Q=40 "},      {'T', '0', 30, nullptr},
        {'C', 'P', -2, nullptr},    {'L', 'S', 123, "Q=123 "},
    };
    for (size_t k = 1; k <= slots.size(); ++k) {
        const auto& [kind, connection, q, label] = slots[k - 1];
        setElement(k, kind, connection);
        g.network.elementTable[k][field::spare3] = q;
    }
    ASSERT_TRUE(showUntilScriptEnds());
    const int fieldColumns[] = {4, 11, 17, 24, 31, 38, 44, 51};
    for (size_t k = 1; k <= slots.size(); ++k) {
        const char* label = std::get<3>(slots[k - 1]);
        EXPECT_EQ(test::cells(16, fieldColumns[k - 1], 6), label ? label : "      ")
            << "slot " << k;
    }
    // The labels leave the symbols and the wires as they are.
    EXPECT_EQ(screenPixel(slotX(8) + 53, 209), 15);
    EXPECT_EQ(screenPixel(slotX(1) + 7, slotY + 7), 15);
    // Outside the labels' fields the row is blank.
    EXPECT_EQ(test::cells(16, 3, 1), " ");
    EXPECT_EQ(test::cells(16, 57, 1), " ");
}

TEST(Schematic, LowerCaseWLeavesAndTheScreenIsAsBefore) {
    test::ScriptedProgram prog("w", 3);
    paintPattern();
    g.network.elementCount = 2;
    setElement(1, 'T', '0');
    setElement(2, 'Z', 'P');
    const std::vector<uint8_t> before = g.platform.screen.pixels;
    ASSERT_FALSE(showUntilScriptEnds());
    EXPECT_EQ(g.platform.screen.pixels, before);
    // The chart viewport is in force again.
    EXPECT_EQ(g.platform.screen.viewX1, 1);
    EXPECT_EQ(g.platform.screen.viewY1, 1);
    EXPECT_EQ(g.platform.screen.viewX2, 470);
    EXPECT_EQ(g.platform.screen.viewY2, 348);
}

TEST(Schematic, UpperCaseWPrintsAndTheSchematicStays) {
    test::ScriptedProgram prog("W", 3);
    g.ui.language = "E";
    loadLanguageTexts();
    paintPattern();
    ASSERT_TRUE(showUntilScriptEnds()); // still waiting after printing
    EXPECT_EQ(screenPixel(235, 139), 15);
    EXPECT_EQ(screenPixel(235, 118), 14);
}

} // namespace
} // namespace velmora
