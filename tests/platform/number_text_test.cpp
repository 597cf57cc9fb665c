// The number text and the picture formats, checked against the exact texts
// the screen panels and the network files rely on.

#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace velmora {
namespace {

struct TextCase {
    double value;
    const char* text;
};

class NumberTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTest, GivesTheExactText) {
    EXPECT_EQ(numberText(GetParam().value).view(), GetParam().text) << GetParam().value;
}

constexpr double dblMax = std::numeric_limits<double>::max();
constexpr double denormMin = std::numeric_limits<double>::denorm_min();

INSTANTIATE_TEST_SUITE_P(Plain, NumberTextTest,
                         testing::Values(TextCase{0.0, " 0"}, TextCase{-0.0, " 0"},
                                         TextCase{123.5, " 123.5"}, TextCase{100.0, " 100"},
                                         TextCase{-7.0, "-7"}, TextCase{0.5, " .5"},
                                         TextCase{-0.25, "-.25"}, TextCase{0.4999999, " .4999999"},
                                         TextCase{0.00001, " .00001"},
                                         TextCase{50.0004, " 50.0004"},
                                         // the largest and smallest plain forms
                                         TextCase{1e15, " 1000000000000000"},
                                         TextCase{9999999999999998.0, " 9999999999999998"},
                                         TextCase{1e-16, " .0000000000000001"},
                                         TextCase{0.1234567890123456, " .1234567890123456"}));

INSTANTIATE_TEST_SUITE_P(Exponent, NumberTextTest,
                         testing::Values(TextCase{1e16, " 1E+016"}, TextCase{1e22, " 1E+022"},
                                         // 1E+23 has no double: the nearest lies just below it
                                         TextCase{1e23, " 9.999999999999999E+022"},
                                         TextCase{1e-17, " 1E-017"}, TextCase{1.5e-17, " 1.5E-017"},
                                         TextCase{-2.5e100, "-2.5E+100"},
                                         // 17 digits after the point would be needed plainly
                                         TextCase{0.01234567890123456, " 1.234567890123456E-002"},
                                         TextCase{dblMax, " 1.797693134862316E+308"},
                                         TextCase{-denormMin, "-4.940656458412465E-324"}));

INSTANTIATE_TEST_SUITE_P(
    SixteenDigits, NumberTextTest,
    testing::Values(TextCase{0.1 + 0.2, " .3"}, TextCase{1.0 / 3.0, " .3333333333333333"},
                    TextCase{2.0 / 3.0, " .6666666666666666"},          // .66666666666666663
                    TextCase{0.9999999999999999, " .9999999999999999"}, // .99999999999999989
                    // .000000999999999999999954748: the rounding carries to a new digit
                    TextCase{1e-6, " .000001"},
                    TextCase{123456789012345678.0, " 1.234567890123457E+017"},
                    // 2^-24 = 5.9604644775390625E-8 exactly: a tie, rounded away
                    TextCase{0x1p-24, " 5.960464477539063E-008"}));

INSTANTIATE_TEST_SUITE_P(NonFinite, NumberTextTest,
                         testing::Values(TextCase{std::numeric_limits<double>::infinity(), " INF"},
                                         TextCase{-std::numeric_limits<double>::infinity(), "-INF"},
                                         TextCase{std::nan(""), " NAN"}));

struct PictureCase {
    const char* format;
    double value;
    const char* text;
};

class PictureTextTest : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureTextTest, GivesTheExactText) {
    const PictureCase& c = GetParam();
    EXPECT_EQ(pictureText(c.format, c.value).view(), c.text) << c.format << " of " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Fixed, PictureTextTest,
    testing::Values(PictureCase{"#######.####", 50.0, "     50.0000"},
                    PictureCase{"#######.####", -5.0, "     -5.0000"},
                    PictureCase{"#######.####", 0.5, "      0.5000"},
                    PictureCase{"#######.####", -0.5, "     -0.5000"},
                    PictureCase{"#######.####", 1234567.12345, "1234567.1235"},
                    PictureCase{"#######.####", -1234567.0, "%-1234567.0000"},
                    PictureCase{"+###.##", 5.0, "  +5.00"}, PictureCase{"+###.##", -5.0, "  -5.00"},
                    PictureCase{"+###.##", 0.5, "  +0.50"}, PictureCase{"+###.##", -0.0, "  +0.00"},
                    PictureCase{"+###.##", 179.99, "+179.99"},
                    PictureCase{"+###.##", -179.994, "-179.99"},
                    PictureCase{"+###.####", 0.03, "  +0.0300"},
                    PictureCase{"+###.####", -123.45678, "-123.4568"},
                    // without a digit position left for it, no 0 before the point
                    PictureCase{"#.##", -0.5, "-.50"}, PictureCase{"+.##", 0.25, "+.25"}));

INSTANTIATE_TEST_SUITE_P(FixedRounding, PictureTextTest,
                         testing::Values(
                             // exact binary ties go away from zero
                             PictureCase{"+###.##", 0.125, "  +0.13"},
                             PictureCase{"+###.##", -0.125, "  -0.13"},
                             PictureCase{"+###.##", 2.675, "  +2.67"}, // 2.67499999... in binary
                             PictureCase{"#######.####", 1.03125, "      1.0313"},
                             PictureCase{"+###.####", 0.03125, "  +0.0313"},
                             // a carry into a new digit still fits, or overflows the field
                             PictureCase{"+###.##", 99.999, "+100.00"},
                             PictureCase{"+###.##", 999.996, "%+1000.00"},
                             PictureCase{"+###.##", 12345.678, "%+12345.68"}));

INSTANTIATE_TEST_SUITE_P(Exponent, PictureTextTest,
                         testing::Values(PictureCase{"+#.####^^^^", 1e23, "+1.0000E+23"},
                                         PictureCase{"+#.####^^^^", 0.0, "+0.0000E+00"},
                                         PictureCase{"+#.####^^^^", 49.9994, "+4.9999E+01"},
                                         PictureCase{"+#.####^^^^", 50.0004, "+5.0000E+01"},
                                         PictureCase{"+#.####^^^^", -0.00012345, "-1.2345E-04"},
                                         PictureCase{"+#.####^^^^", 9.99996, "+1.0000E+01"},
                                         PictureCase{"+#.####^^^^", 1.03125, "+1.0313E+00"},
                                         PictureCase{"+#.######^^^^", 1.0 / 3.0, "+3.333333E-01"},
                                         PictureCase{"+#.######^^^^", -2.0e-9, "-2.000000E-09"},
                                         PictureCase{"+#.###^^^^", 1234.5, "+1.235E+03"},
                                         PictureCase{"+#.###^^^^", -99.99, "-9.999E+01"},
                                         PictureCase{"+#.##^^^^", 1.125, "+1.13E+00"},
                                         PictureCase{"+#.##^^^^", 0.0625, "+6.25E-02"},
                                         // without "+" a "-" needs a position of its own
                                         PictureCase{"##.##^^^^", 1.5, " 1.50E+00"},
                                         PictureCase{"##.##^^^^", -1.5, "-1.50E+00"},
                                         PictureCase{"#.##^^^^", -1.5, "%-1.50E+00"}));

constexpr double infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Overflow, PictureTextTest,
    testing::Values(PictureCase{"+#.####^^^^", 1e123, "%+1.0000E+123"},
                    PictureCase{"+#.####^^^^", -1e-100, "%-1.0000E-100"},
                    PictureCase{"+#.####^^^^", denormMin, "%+4.9407E-324"},
                    PictureCase{"+#.####^^^^", 9.99996e99, "%+1.0000E+100"},
                    // whole numbers too long for the text come out in exponent form
                    PictureCase{"+###.##", 1e308, "%+1.00E+308"},
                    PictureCase{"#######.####", -dblMax, "%-1.7977E+308"},
                    PictureCase{"+###.##", infinity, "%+INF"},
                    PictureCase{"#######.####", -infinity, "%-INF"},
                    PictureCase{"+#.####^^^^", std::nan(""), "%NAN"}));

TEST(PictureTextLimits, OverlongFormatsAndExtremeValuesStayInTheText) {
    const std::string longFixed = "+" + std::string(200, '#') + "." + std::string(200, '#');
    for (const std::string& format : {longFixed, longFixed + "^^^^"}) {
        for (const double v : {dblMax, -dblMax, denormMin, -1e-300, 0.5, infinity}) {
            const NumberText t = pictureText(format, v);
            EXPECT_GT(t.length, 0) << format << " of " << v;
            EXPECT_LE(t.length, static_cast<int>(sizeof t.chars));
        }
    }
    // The digit positions are capped, and the value still shows in the field.
    const NumberText t = pictureText(longFixed, 2.5);
    EXPECT_EQ(t.view().substr(t.view().find('+')), "+2.500000000000000000000000");
    EXPECT_EQ(t.view().front(), ' ');
}

} // namespace
} // namespace velmora
