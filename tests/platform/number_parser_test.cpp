// The number parser on typed entries and file items.

#include "platform/number_parser.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace velmora {
namespace {

// Runs parseNumber over tables of text and expected value and asks for exactly that double, not
// one merely close to it. The tables are split by outcome: a number that is used whole, a number
// followed by a rest that is ignored, no number at all, and a value beyond the range of a double.
// A last test builds texts far longer than the table entries.
struct ParseCase {
    const char* text;
    double value;
};

class ParseNumberTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, TakesTheLongestLeadingNumber) {
    EXPECT_EQ(parseNumber(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ParseNumberTest,
    testing::Values(ParseCase{"2E2", 200}, ParseCase{"1d3", 1000}, ParseCase{"1D-3", 0.001},
                    ParseCase{"2.5e+1", 25}, ParseCase{"+7", 7}, ParseCase{"-.25", -0.25},
                    ParseCase{".5", 0.5}, ParseCase{"5.", 5}, ParseCase{"0.1", 0.1},
                    ParseCase{" \t\r\n -4.5", -4.5}, ParseCase{"007", 7},
                    // correctly rounded, whatever the number of digits
                    ParseCase{"123456789012345678901234567890", 123456789012345678901234567890.0},
                    ParseCase{"4.9406564584124654e-324",
                              std::numeric_limits<double>::denorm_min()}));

// An exponent letter without digits after it is not part of the number, so "1e+" gives 1.
INSTANTIATE_TEST_SUITE_P(LeadingPart, ParseNumberTest,
                         testing::Values(ParseCase{"1e", 1}, ParseCase{"1e+", 1},
                                         ParseCase{"1-2", 1}, ParseCase{"12.5.3", 12.5},
                                         ParseCase{"3 4", 3}, ParseCase{"1e-2x", 0.01},
                                         ParseCase{"50 Ohm", 50}, ParseCase{"6,5", 6}));

INSTANTIATE_TEST_SUITE_P(NoNumber, ParseNumberTest,
                         testing::Values(ParseCase{"", 0}, ParseCase{"-", 0}, ParseCase{".", 0},
                                         ParseCase{"E5", 0}, ParseCase{"e", 0}, ParseCase{"--5", 0},
                                         ParseCase{"+-5", 0}, ParseCase{"x12", 0},
                                         ParseCase{"-.e3", 0}, ParseCase{"   ", 0}));

constexpr double dblMax = std::numeric_limits<double>::max();

// Overflow stops at the largest finite double and keeps its sign; underflow gives 0. The last
// entry is 1e-330, below the smallest subnormal. EXPECT_EQ takes -0.0 and 0 as equal, so the sign
// of a zero result is not checked.
INSTANTIATE_TEST_SUITE_P(OutOfRange, ParseNumberTest,
                         testing::Values(ParseCase{"1e400", dblMax}, ParseCase{"-1e400", -dblMax},
                                         ParseCase{"1D99999999999999999999", dblMax},
                                         ParseCase{"1e-400", 0},
                                         ParseCase{"-1e-99999999999999999999", 0},
                                         ParseCase{"0e999999", 0},
                                         ParseCase{".00000000000000000001e-310", 0}));

TEST(ParseNumberLongText, ManyDigitsAreValuedWhole) {
    EXPECT_EQ(parseNumber("1" + std::string(400, '0')), dblMax);
    // The 1 stands at the 401st decimal, and the exponent 401 brings it back to exactly 1.
    EXPECT_EQ(parseNumber("0." + std::string(400, '0') + "1e401"), 1.0);
    // The value is 1 - 10^-5000, whose nearest double is 1.
    EXPECT_EQ(parseNumber(std::string(5000, '9') + "e-5000"), 1.0);
}

} // namespace
} // namespace velmora
