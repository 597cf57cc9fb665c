// The number text and the picture formats, checked against the exact texts
// the screen panels and the network files rely on.

#include "platform/number_text.h"

#include "platform/number_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace velmora {
namespace {

// A value and the exact text expected for it. The text includes the sign position, which is a
// blank for values that are not negative, so a lost leading blank fails the comparison.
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

// A zero of either sign gives a blank and a 0, and a fraction below one starts with the point,
// without a 0 before it. The limits are sixteen digits before the point and sixteen after it:
// 1E-16 takes exactly sixteen places and stays plain.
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

// In this form the exponent carries its sign and is filled with zeros to three digits, so 1e16,
// the first power of ten past the plain form, reads 1E+016.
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

// The text keeps sixteen significant digits and then drops trailing zeros. The sum 0.1 + 0.2 is
// stored slightly above .3, but the excess lies in the seventeenth digit, so the text is just .3.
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

// Infinity keeps the sign position of ordinary numbers, a blank or a minus.
INSTANTIATE_TEST_SUITE_P(NonFinite, NumberTextTest,
                         testing::Values(TextCase{std::numeric_limits<double>::infinity(), " INF"},
                                         TextCase{-std::numeric_limits<double>::infinity(), "-INF"},
                                         TextCase{std::nan(""), " NAN"}));

// A format, a value and the exact field expected. A text that starts with % is the overflow form:
// the value did not fit, and its full text follows the mark instead of being cut to the width.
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

// Without a plus in the format, a minus uses up one of the digit positions. That is why
// 1234567.12345 fits seven positions, while -1234567 has only six left for its seven digits and
// overflows.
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

// Whether a value fits is decided after rounding: 999.996 rounds to 1000.00, whose four whole
// digits exceed the three positions, although the value itself is below 1000.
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

// The four carets stand for E, a sign and two exponent digits. Rounding may raise the exponent:
// 9.99996 to four decimals becomes 10.0000, which is written as 1.0000E+01.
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

// The formats are far longer than the text can hold, once in fixed and once in exponent form.
// Paired with extreme values, they check that the length stays within the characters of
// NumberText, whatever the format asks for.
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
    // Searching from the plus sign leaves out the padding, so this compares the digits alone. The
    // next check confirms that the padding is there.
    EXPECT_EQ(t.view().substr(t.view().find('+')), "+2.500000000000000000000000");
    EXPECT_EQ(t.view().front(), ' ');
}

// --- the reference: the texts formed through the C library ---------------------
//
// The earlier way of forming both texts, kept as the reference that the fast
// conversions are compared with: the C library's correctly rounded printf
// conversions, whose exact ties (settled to even) are detected from the
// binary form and taken away from zero.

namespace reference {

// Tells whether a, written out in decimal, ends in a 5 at the place of 10^d, which makes it an
// exact tie when rounded to the next higher place. Such a value is an odd multiple of 5 * 10^d,
// that is, an odd number times 5^(d+1) * 2^d. The test therefore needs only the binary form and no
// decimal conversion.
bool endsInFiveAt(double a, int d) {
    // Zero must leave here, because the loop below shifts until it finds a set bit and would never
    // end on a mantissa of 0.
    if (a == 0) return false;
    int e = 0;
    const double fraction = std::frexp(a, &e);
    // frexp gives a fraction from 0.5 up to but not including 1, so scaling it by 2^53 yields an
    // exact whole number, for subnormals too. Removing its factors of two then leaves a as an odd
    // number times 2^exponent.
    auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    int exponent = e - 53;
    while ((mantissa & 1U) == 0) {
        mantissa >>= 1U;
        ++exponent;
    }
    // The power of two has to match exactly. For 0.125 = 1 * 2^-3 the exponent is -3, so it is a
    // tie only when rounded to two decimals, where d is -3.
    if (exponent != d) return false;
    // Below the point the powers of five lie in the denominator, so the matching power of two is
    // enough. From d = 0 upwards the odd mantissa must also be divisible by 5^(d+1): 25 is a tie
    // at d = 0, while 27 is not.
    if (d < 0) return true;
    // A mantissa has at most 53 bits and 5^23 is larger than 2^53, so no double can be a tie here.
    // The exit also keeps the power computed below within 64 bits.
    if (d >= 22) return false;
    uint64_t power = 1;
    for (int i = 0; i <= d; ++i) power *= 5;
    return mantissa % power == 0;
}

// atoi takes the sign and the leading zeros, so "1.5e-05" gives -5. A text without an e counts as
// exponent 0.
int exponentOf(const char* text) {
    const char* e = std::strchr(text, 'e');
    return e != nullptr ? std::atoi(e + 1) : 0;
}

// Adds one to the last digit of the first length characters, passing over the point and carrying
// through nines: "1.29" becomes "1.30". If all digits are nines, the text moves right by one and
// gets a leading 1, so the buffer needs a spare character. No terminator is written, so callers
// must use the returned length.
int addOneInLastPlace(char* text, int length) {
    for (int i = length - 1; i >= 0; --i) {
        if (text[i] == '.') continue;
        if (text[i] != '9') {
            ++text[i];
            return length;
        }
        text[i] = '0';
    }
    std::memmove(text + 1, text, static_cast<size_t>(length));
    text[0] = '1';
    return length + 1;
}

// "d.ddde+XX" of a >= 0, ties away from zero.
std::string scientific(int precision, double a) {
    char out[64];
    std::snprintf(out, sizeof out, "%.*e", precision, a);
    // The exponent is read after printf has rounded. For 9.5 without decimals printf already goes
    // up to 1e+01; the tie test then looks at another place and finds none, and the result stands
    // as it should.
    int exponent = exponentOf(out);
    // printf is right for every value that is not an exact tie, so its text is returned unchanged.
    // The dropped 5 would sit one place below the last printed digit, at exponent - precision - 1.
    if (!endsInFiveAt(a, exponent - precision - 1)) return out;
    // One more digit shows the tie in full, and the 5 is then cut off and the rest raised by one.
    // For 1.125 with two decimals this prints 1.125e+00, keeps "1.12" and gives "1.13". With
    // precision 0 a single digit is kept, without the point.
    std::snprintf(out, sizeof out, "%.*e", precision + 1, a);
    const int kept = precision == 0 ? 1 : precision + 2;
    if (addOneInLastPlace(out, kept) > kept) {
        ++exponent;
        if (precision > 0) out[1] = '.';
        for (int i = 2; i < kept; ++i) out[i] = '0';
    }
    char tail[16];
    // Rebuilds the exponent the way printf writes it, with a sign and at least two digits, so that
    // exponentOf and the callers can read both results alike.
    std::snprintf(tail, sizeof tail, "e%+03d", exponent);
    return std::string(out, static_cast<size_t>(kept)) + tail;
}

// "ddd.dd" of a >= 0, ties away from zero.
std::string fixed(int precision, double a) {
    // Room for the 309 whole digits of the largest double together with the point and the
    // decimals, of which parse allows at most 24.
    char out[400];
    std::snprintf(out, sizeof out, "%.*f", precision, a);
    if (!endsInFiveAt(a, -precision - 1)) return out;
    const int withFive = std::snprintf(out, sizeof out, "%.*f", precision + 1, a);
    // Cuts off the final 5, and without decimals the point before it as well: 2.5 with precision 0
    // prints "2.5", keeps "2" and becomes "3".
    const int kept = withFive - (precision == 0 ? 2 : 1);
    return std::string(out, static_cast<size_t>(addOneInLastPlace(out, kept)));
}

// The digit count is a minimum, so an exponent of 123 with two digits asked for still comes out
// whole as E+123. The callers decide whether that fits.
std::string exponentText(int exponent, int minDigits) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "E%c%0*d", exponent < 0 ? '-' : '+', minDigits,
                  std::abs(exponent));
    return digits;
}

// Reference for the number text: takes sixteen significant digits from scientific, strips the
// trailing zeros and chooses between plain and exponent form. The sign comes from v < 0, which is
// false for -0, so both zeros give " 0".
std::string numberText(double v) {
    if (std::isnan(v)) return " NAN";
    const std::string sign = v < 0 ? "-" : " ";
    if (std::isinf(v)) return sign + "INF";
    if (v == 0) return sign + "0";
    const std::string text = scientific(15, std::fabs(v));
    std::string digits = text.substr(0, 1) + text.substr(2, 15);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = exponentOf(text.c_str());
    const int count = static_cast<int>(digits.size());
    // Counts the places a plain text would need after the point. 0.01234567890123456 has sixteen
    // digits and exponent -2, which makes 1 + 16 = 17 places, one too many, so it takes the
    // exponent form.
    const int afterPoint = exponent >= 0 ? count - exponent - 1 : -exponent - 1 + count;
    if (exponent >= 16 || afterPoint > 16) {
        const std::string rest = count > 1 ? "." + digits.substr(1) : "";
        return sign + digits.substr(0, 1) + rest + exponentText(exponent, 3);
    }
    if (exponent < 0)
        return sign + "." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    // An exponent of 15 means sixteen whole digits. For 1e15 the stripped digits are just "1", so
    // fifteen zeros have to be put back.
    const auto whole = static_cast<size_t>(exponent + 1);
    if (digits.size() <= whole) return sign + digits + std::string(whole - digits.size(), '0');
    return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

// The parts of a format that decide its layout. The width counts one place each for the plus and
// the point and four for the exponent, so "+#.####^^^^" is 11 characters wide.
struct Picture {
    bool plus = false;
    int wholeDigits = 0;
    bool point = false;
    int fractionDigits = 0;
    bool exponent = false;
    int width() const {
        return (plus ? 1 : 0) + wholeDigits + (point ? 1 : 0) + fractionDigits + (exponent ? 4 : 0);
    }
};

Picture parse(const std::string& format) {
    Picture p;
    size_t i = 0;
    // Steps over the whole run of # but counts at most 24 of them. Stopping at the cap instead
    // would leave i in the middle of the run, and the point or the carets after it would not be
    // recognised.
    auto hashes = [&] {
        int n = 0;
        for (; i < format.size() && format[i] == '#'; ++i) ++n;
        return std::min(n, 24);
    };
    if (i < format.size() && format[i] == '+') {
        p.plus = true;
        ++i;
    }
    p.wholeDigits = hashes();
    if (i < format.size() && format[i] == '.') {
        p.point = true;
        ++i;
        p.fractionDigits = hashes();
    }
    p.exponent = format.compare(i, 4, "^^^^") == 0;
    return p;
}

// A minus appears whether or not the format has a plus; without one the caller has to find a place
// for it among the digit positions.
std::string signOf(const Picture& p, bool negative) {
    if (negative) return "-";
    return p.plus ? "+" : "";
}

std::string padded(const std::string& body, int width) {
    return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(body.size()))),
                       ' ') +
           body;
}

// One digit stands before the point however many whole positions the format has; the others become
// padding. An exponent of three digits is reported through tooWide, since the carets hold only
// two.
std::string exponentBody(const Picture& p, double v, bool& tooWide) {
    const std::string text = scientific(p.fractionDigits, std::fabs(v));
    const int exponent = exponentOf(text.c_str());
    std::string body = signOf(p, v < 0) + text.substr(0, 1);
    if (p.point) body += '.';
    if (p.fractionDigits > 0) body += text.substr(2, static_cast<size_t>(p.fractionDigits));
    tooWide = std::abs(exponent) >= 100;
    return body + exponentText(exponent, 2);
}

std::string pictureText(const std::string& format, double v) {
    const Picture p = parse(format);
    if (std::isnan(v)) return "%NAN";
    if (std::isinf(v)) return "%" + signOf(p, v < 0) + "INF";
    if (p.exponent) {
        bool tooWide = false;
        const std::string body = exponentBody(p, v, tooWide);
        if (tooWide || static_cast<int>(body.size()) > p.width()) return "%" + body;
        return padded(body, p.width());
    }
    const std::string all = fixed(p.fractionDigits, std::fabs(v));
    const std::string whole = all.substr(0, all.find('.'));
    const std::string fraction = p.fractionDigits > 0 ? all.substr(whole.size() + 1) : "";
    const bool negative = v < 0;
    // A plus in the format provides the place for either sign; without it a minus costs one digit
    // position.
    const int room = p.wholeDigits - (negative && !p.plus ? 1 : 0);
    // Tested on the rounded text, so 0.999 with two decimals counts as 1. A lone 0 needs no
    // position: with "#.##", -0.5 has no room left and becomes "-.50", while 0.5 has one and keeps
    // its 0.
    const bool belowOne = whole == "0";
    const bool tooWide = (belowOne ? 0 : static_cast<int>(whole.size())) > room;
    // An overflowing whole part of more than 37 digits is shown in exponent form with the same
    // number of decimals, so 1e308 in "+###.##" gives %+1.00E+308 instead of 309 digits.
    if (tooWide && static_cast<int>(whole.size()) > 64 - 3 - 24) {
        Picture scientificForm = p;
        scientificForm.exponent = true;
        bool ignored = false;
        return "%" + exponentBody(scientificForm, v, ignored);
    }
    std::string body = signOf(p, negative);
    if (!belowOne || room >= 1 || tooWide) body += whole;
    if (p.point) body += '.';
    body += fraction;
    return tooWide ? "%" + body : padded(body, p.width());
}

} // namespace reference

// --- the fast conversions against the reference ----------------------------------

// Values of every kind: any bit pattern (every magnitude, subnormals), whole
// numbers of every length, full mantissas and short decimals at every
// ordinary magnitude, the exact ties of each rounding position used and
// their neighbours.
class ValueSource {
  public:
    std::vector<double> values() {
        std::vector<double> v = {0.0,
                                 -0.0,
                                 std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::min(),
                                 std::numeric_limits<double>::denorm_min(),
                                 1e16,
                                 9999999999999998.0,
                                 1e-5,
                                 0.5,
                                 9.99995,
                                 9.999950000000001,
                                 99999.5,
                                 0.0999995};
        for (int i = 0; i < 4000; ++i) v.push_back(anyBits());
        for (int i = 0; i < 2000; ++i) v.push_back(wholeNumber());
        for (int i = 0; i < 3000; ++i) v.push_back(fullMantissa());
        // Marks where the values that get neighbours begin. The random values before this index
        // are tested as they are.
        const size_t nearTies = v.size();
        for (int i = 0; i < 4000; ++i) v.push_back(shortDecimal());
        for (int digits : {3, 4, 5, 6, 7, 8, 17}) // ties after 1, 2, 3, 4, 6 and 15 decimals
            for (int i = 0; i < 400; ++i) v.push_back(significantTie(digits));
        for (int decimals : {2, 4, 5}) // ties of the fixed formats, "x.xx5"
            for (int i = 0; i < 400; ++i) v.push_back(fixedTie(decimals));
        for (int i = 0; i < 400; ++i) v.push_back(wholeTie());
        // The end is fixed before the loop, because the loop appends to the same vector and would
        // otherwise go on to neighbours of neighbours.
        const size_t end = v.size();
        for (size_t i = nearTies; i < end; ++i) {
            // The closest doubles on both sides of a tie must round in opposite directions, which
            // shows up a conversion that takes a near tie for an exact one. The values are still
            // positive here, so 0 and infinity are the directions down and up.
            v.push_back(std::nextafter(v[i], 0.0));
            v.push_back(std::nextafter(v[i], std::numeric_limits<double>::infinity()));
        }
        // Signs are drawn last, so ties and their neighbours occur with both signs and the sign
        // handling is covered as well.
        for (double& x : v)
            if (bit(chance_)) x = -x;
        return v;
    }

  private:
    // Copies random bits into a double, which makes all exponents about equally likely, unlike a
    // uniform draw over a range. Infinities and NaNs are drawn again.
    double anyBits() {
        for (;;) {
            const uint64_t bits = chance_();
            double x = 0;
            std::memcpy(&x, &bits, sizeof x);
            if (std::isfinite(x)) return x;
        }
    }
    double wholeNumber() {
        const int digits = std::uniform_int_distribution<int>(1, 19)(chance_);
        return std::floor(std::uniform_real_distribution<double>(1, 10)(chance_) *
                          std::pow(10.0, digits - 1));
    }
    // 53 significant bits at a decimal exponent from -40 to 40, where the
    // exact scaling reaches its limits.
    double fullMantissa() {
        const int scale = std::uniform_int_distribution<int>(-40, 40)(chance_);
        return std::uniform_real_distribution<double>(1, 10)(chance_) * std::pow(10.0, scale);
    }
    double shortDecimal() {
        const auto digits = std::uniform_int_distribution<int64_t>(1, 99999999)(chance_);
        const int scale = std::uniform_int_distribution<int>(-30, 30)(chance_);
        return static_cast<double>(digits) * std::pow(10.0, scale);
    }
    // m * 2^-k (m odd) whose exact decimal expansion has `digits` significant
    // digits and ends in 5: a tie when rounded to one digit fewer.
    double significantTie(int digits) {
        for (;;) {
            // Since m * 2^-k equals m * 5^k / 10^k, the digits of the value are those of m * 5^k.
            // The bounds keep that product at the wanted length: for three digits and k = 3, m
            // runs from 1 to 8, and m = 5 gives 0.625.
            const int k = std::uniform_int_distribution<int>(1, 40)(chance_);
            const double five = std::pow(5.0, k);
            const double low = std::ceil(std::pow(10.0, digits - 1) / five);
            const double high = std::min(std::floor(std::pow(10.0, digits) / five), 0x1p53);
            // For a large k even m = 1 has too many digits, which leaves an empty range, so
            // another k is drawn.
            if (low > high) continue;
            auto m =
                static_cast<uint64_t>(std::uniform_real_distribution<double>(low, high)(chance_));
            // An odd m keeps the last digit a 5, because an odd multiple of 5^k ends in 5.
            m |= 1U;
            const double x = std::ldexp(static_cast<double>(m), -k);
            if (x > 0) return x;
        }
    }
    // An odd number over 2^(decimals+1) has exactly decimals + 1 places after the point, the last
    // one a 5. With two decimals the values are odd multiples of 0.125.
    double fixedTie(int decimals) {
        const auto m =
            std::uniform_int_distribution<uint64_t>(0, uint64_t{1} << 40)(chance_) * 2 + 1;
        return std::ldexp(static_cast<double>(m), -(decimals + 1));
    }
    // A whole number ending in 5 followed by zeros (12350000), exact in binary.
    double wholeTie() {
        const auto c = std::uniform_int_distribution<uint64_t>(1, 99999)(chance_) * 10 + 5;
        const int zeros = std::uniform_int_distribution<int>(0, 8)(chance_);
        // The largest product is 999995 * 10^8, well below 2^53, so the multiplication is exact
        // and the value stays a true tie.
        return static_cast<double>(c) * std::pow(10.0, zeros);
    }

    // The fixed seed gives each new ValueSource the same values, so a failure can be repeated, and
    // all formats are tested with the same set.
    std::mt19937_64 chance_{20240611};
    std::bernoulli_distribution bit{0.5};
};

// Hexadecimal form shows the exact bits of a value, which matters where neighbouring doubles print
// alike in decimal.
std::string hexOf(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

TEST(NumberTextAgainstReference, EveryKindOfValueGivesTheSameText) {
    int failures = 0;
    for (const double v : ValueSource().values()) {
        const std::string expected = reference::numberText(v);
        if (numberText(v).view() == expected) continue;
        ADD_FAILURE() << hexOf(v) << ": " << numberText(v).view() << " instead of " << expected;
        // Stops after ten reports, so that a general error does not flood the output with
        // thousands of lines.
        if (++failures == 10) return;
    }
}

// The exact number text reads back as the very value (a -0 as 0), and is
// the number text itself wherever that reads back already.
TEST(ExactNumberText, ReadsBackBitForBitAndDiffersOnlyWhereItMust) {
    EXPECT_EQ(exactNumberText(37.5).view(), " 37.5");
    EXPECT_EQ(exactNumberText(1.0 / 3).view(), " .3333333333333333");
    // Here sixteen digits would read back as a neighbouring double, so the exact text uses a
    // seventeenth. The next value also needs seventeen, but all after the point, which exceeds the
    // plain form and leads to the exponent form.
    EXPECT_EQ(exactNumberText(1e6 / 7).view(), " 142857.14285714287");
    EXPECT_EQ(exactNumberText(-(0.1 + 0.2)).view(), "-3.0000000000000004E-001");
    EXPECT_EQ(exactNumberText(0).view(), " 0");
    int failures = 0;
    for (const double v : ValueSource().values()) {
        if (!std::isfinite(v)) continue;
        const NumberText exact = exactNumberText(v);
        const bool plainReadsBack = parseNumber(numberText(v).view()) == v;
        const bool exactReadsBack = parseNumber(exact.view()) == v;
        const bool same = exact.view() == numberText(v).view();
        // Two conditions at once: the exact text must read back, and it must equal the number text
        // exactly when that one reads back too. A longer text than needed fails just as a lossy
        // one does.
        if (exactReadsBack && same == plainReadsBack) continue;
        ADD_FAILURE() << hexOf(v) << ": " << exact.view();
        if (++failures == 10) return;
    }
}

// The parameter is a std::string because some of the formats are put together at run time from
// repeated # signs.
class PictureTextAgainstReference : public testing::TestWithParam<std::string> {};

TEST_P(PictureTextAgainstReference, EveryKindOfValueGivesTheSameText) {
    const std::string& format = GetParam();
    int failures = 0;
    for (const double v : ValueSource().values()) {
        const std::string expected = reference::pictureText(format, v);
        if (pictureText(format, v).view() == expected) continue;
        ADD_FAILURE() << format << " of " << hexOf(v) << ": " << pictureText(format, v).view()
                      << " instead of " << expected;
        if (++failures == 10) return;
    }
}

// The formats the program prints with, the forms a format may take, and
// fields long enough to need the library's conversion.
INSTANTIATE_TEST_SUITE_P(Formats, PictureTextAgainstReference,
                         testing::Values("#######.####", "+###.##", "+###.####", "+#.######^^^^",
                                         "+#.####^^^^", "+#.###^^^^", "+#.##^^^^", "##.##^^^^",
                                         "#.##", "+.##", "###", "+#^^^^",
                                         "+" + std::string(24, '#') + "." + std::string(18, '#'),
                                         "+#." + std::string(16, '#') + "^^^^",
                                         "+#." + std::string(24, '#') + "^^^^"));

} // namespace
} // namespace velmora
