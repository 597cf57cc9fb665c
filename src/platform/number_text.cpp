// The number text and the picture formats.
//
// Both round the exact binary value of the double to a decimal position,
// ties away from zero. A double is m * 2^k with an integer m, so v * 10^s is
// m * 5^s * 2^(k+s): for the magnitudes the panels, lists and files print,
// that is one product and one shift (or, for large values, one division by
// 5^-s) in 128-bit integers, and the remainder settles the rounding exactly.
// Values whose scaling would not fit (the far ends of the exponent range,
// very long fields) go through the standard library's correctly rounded
// conversion instead; it settles exact ties to even, so there a tie is
// detected from the binary form of the value and settled upwards. Neither
// way allocates: the texts are built in fixed buffers.
//
// Sections: the binary form, exact scaling, rounded digits, the text builder,
// the number text, picture formats.

#include "platform/number_text.h"

#include "platform/decimal_digits.h"
#include "platform/number_parser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace velmora {

namespace {

__extension__ typedef unsigned __int128 Wide;

// --- the binary form -----------------------------------------------------------

// a = mantissa * 2^exponent with an odd mantissa (a > 0, finite).
struct BinaryParts {
    uint64_t mantissa;
    int exponent;
};

BinaryParts binaryParts(double a) {
    const auto bits = std::bit_cast<uint64_t>(a);
    const auto biased = static_cast<int>(bits >> 52);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    int exponent = -1074; // subnormal
    if (biased != 0) {
        mantissa |= uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    const int zeros = std::countr_zero(mantissa);
    return {mantissa >> zeros, exponent + zeros};
}

// 5^27 is the largest power of five below 2^63.
constexpr int maxPowerOfFive = 27;

constexpr std::array<uint64_t, maxPowerOfFive + 1> powersOfFive = [] {
    std::array<uint64_t, maxPowerOfFive + 1> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
    return p;
}();

// True when the exact decimal expansion of a ends in the digit 5 at the
// position of 10^d, which makes a an exact tie when rounding to 10^(d+1).
// With a = m * 2^k (m odd): for k < 0 the expansion has exactly -k digits
// after the point and the last is a 5; an integer ends in a 5 at 10^d only
// when k = d and 5^(d+1) divides m.
bool endsInFiveAt(double a, int d) {
    if (a == 0) return false;
    const BinaryParts p = binaryParts(a);
    if (p.exponent != d) return false;
    if (d < 0) return true;
    if (d >= 22) return false; // 5^23 already exceeds any 53-bit mantissa
    return p.mantissa % powersOfFive[static_cast<size_t>(d + 1)] == 0;
}

// --- exact scaling ---------------------------------------------------------------

// floor(a * 10^s) and whether the rest is at least one half, which is when a
// rounding away from zero goes up.
struct Scaled {
    uint64_t whole;
    bool roundUp;
};

int bitWidth(uint64_t u) {
    return static_cast<int>(std::bit_width(u));
}

int bitWidth(Wide w) {
    const auto high = static_cast<uint64_t>(w >> 64);
    return high != 0 ? 64 + bitWidth(high) : bitWidth(static_cast<uint64_t>(w));
}

constexpr Wide maxWhole = std::numeric_limits<uint64_t>::max();

// a * 10^s for s >= 0: m * 5^s (below 2^116) shifted by k + s.
bool scaleUp(const BinaryParts& p, int s, Scaled& out) {
    const Wide product = Wide{p.mantissa} * powersOfFive[static_cast<size_t>(s)];
    const int shift = p.exponent + s;
    if (shift >= 0) {
        if (shift >= 128 - bitWidth(product)) return false;
        const Wide whole = product << shift;
        if (whole > maxWhole) return false;
        out = {static_cast<uint64_t>(whole), false};
        return true;
    }
    if (-shift >= 128) return false;
    const Wide whole = product >> -shift;
    const Wide rest = product - (whole << -shift);
    if (whole > maxWhole) return false;
    out = {static_cast<uint64_t>(whole), rest >= Wide{1} << (-shift - 1)};
    return true;
}

// a * 10^s for s < 0: m * 2^(k+s) divided by 5^-s.
bool scaleDown(const BinaryParts& p, int s, Scaled& out) {
    Wide numerator = p.mantissa;
    Wide denominator = powersOfFive[static_cast<size_t>(-s)];
    const int shift = p.exponent + s;
    if (shift >= 0) {
        if (shift >= 128 - bitWidth(numerator)) return false;
        numerator <<= shift;
    } else {
        if (-shift >= 128 - bitWidth(denominator)) return false;
        denominator <<= -shift;
    }
    const Wide whole = numerator / denominator;
    const Wide rest = numerator - whole * denominator;
    if (whole > maxWhole) return false;
    out = {static_cast<uint64_t>(whole), rest >= denominator - rest};
    return true;
}

// Exact where the numbers involved fit 128 bits and the whole part 64 bits;
// false elsewhere.
bool scaleByPowerOfTen(const BinaryParts& p, int s, Scaled& out) {
    if (s > maxPowerOfFive || s < -maxPowerOfFive) return false;
    return s >= 0 ? scaleUp(p, s, out) : scaleDown(p, s, out);
}

// --- rounded digits --------------------------------------------------------------

// Adds one unit in the last place of a text of digits with at most one
// point ("9.99" gives "10.00"); returns the new length. The buffer needs one
// byte more than the text.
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

// Significant digits are capped with the picture's digit positions.
constexpr int maxSignificant = 32;

// |a| rounded to `count` significant digits, ties away from zero: the
// digits d1 d2 ... stand for d1.d2... * 10^exponent.
struct Significand {
    char digits[maxSignificant];
    int count = 0;
    int exponent = 0;
};

// floor(log10 a) or one less: floor(log10 2^e) for a in [2^e, 2^(e+1)).
// (e * 315653) >> 20 is floor(e * log10 2) for every exponent of a double.
int decimalExponentEstimate(const BinaryParts& p) {
    const int binaryExponent = p.exponent + bitWidth(p.mantissa) - 1;
    return (binaryExponent * 315653) >> 20;
}

// |a| rounded to `count` significant digits as a whole number of exactly
// that many digits and the exponent of its first.
struct Rounded {
    uint64_t digits;
    int exponent;
};

// The exact way, for up to 17 digits. The estimate is the exponent or one
// less: whole parts of count + 1 digits mean the latter, and dropping their
// last digit (5 or more goes up) gives the rounding at the right place.
bool exactRounding(double a, int count, Rounded& r) {
    if (count > 17) return false;
    const BinaryParts p = binaryParts(a);
    int exponent = decimalExponentEstimate(p);
    Scaled scaled{};
    if (!scaleByPowerOfTen(p, count - 1 - exponent, scaled)) return false;
    if (scaled.whole < powerOfTen(count - 1)) return false; // cannot happen: the library's way
    if (scaled.whole >= powerOfTen(count)) {
        scaled = {scaled.whole / 10, scaled.whole % 10 >= 5};
        ++exponent;
    }
    uint64_t q = scaled.whole + (scaled.roundUp ? 1 : 0);
    if (q == powerOfTen(count)) { // 9.9999 became 10.000
        q /= 10;
        ++exponent;
    }
    r = {q, exponent};
    return true;
}

int exponentOfScientific(const char* text, const char* end) {
    const char* e = std::find(text, end, 'e');
    int exponent = 0;
    if (e + 1 < end) std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    return exponent;
}

// The library's way: "d.ddde+XX" correctly rounded, an exact tie printed with
// one more digit (then exact and ending in that 5) and taken upwards.
Significand librarySignificand(double a, int count) {
    char text[64];
    const int precision = count - 1;
    const auto written =
        std::to_chars(text, text + sizeof text, a, std::chars_format::scientific, precision);
    // The exponent read here is the value's own in a tie: a carry into the
    // exponent means the tie was already rounded up.
    int exponent = exponentOfScientific(text, written.ptr);
    Significand s;
    s.count = count;
    if (endsInFiveAt(a, exponent - precision - 1)) {
        std::to_chars(text, text + sizeof text, a, std::chars_format::scientific, precision + 1);
        const int kept = precision == 0 ? 1 : precision + 2; // "d" or "d.dd"
        if (addOneInLastPlace(text, kept) > kept) {
            // 9.995 became 10.00: one digit before the point again
            ++exponent;
            if (precision > 0) text[1] = '.';
            for (int i = 2; i < kept; ++i) text[i] = '0';
        }
    }
    s.digits[0] = text[0];
    if (precision > 0) std::memcpy(s.digits + 1, text + 2, static_cast<size_t>(precision));
    s.exponent = exponent;
    return s;
}

// a >= 0, finite; 1 <= count <= maxSignificant.
Significand roundToSignificant(double a, int count) {
    Significand s;
    Rounded r{0, 0};
    if (a == 0 || exactRounding(a, count, r)) {
        writeDigits(s.digits, r.digits, count);
        s.count = count;
        s.exponent = r.exponent;
        return s;
    }
    return librarySignificand(a, count);
}

// The digits of a whole number without its trailing zeros: the number of
// digits kept (at least one).
int dropTrailingZeros(uint64_t& q, int count) {
    for (const int step : {8, 4, 2, 1}) {
        const uint64_t power = powerOfTen(step);
        if (count > step && q % power == 0) {
            q /= power;
            count -= step;
        }
    }
    return count;
}

void dropTrailingZeros(Significand& s) {
    while (s.count > 1 && s.digits[s.count - 1] == '0') --s.count;
}

// a > 0, finite, rounded to `count` digits with its trailing zeros dropped.
Significand roundWithoutTrailingZeros(double a, int count) {
    Rounded r{};
    if (!exactRounding(a, count, r)) {
        Significand s = librarySignificand(a, count);
        dropTrailingZeros(s);
        return s;
    }
    Significand s;
    s.count = dropTrailingZeros(r.digits, count);
    writeDigits(s.digits, r.digits, s.count);
    s.exponent = r.exponent;
    return s;
}

// a (>= 0, finite) in fixed form with `precision` digits after the point,
// ties away from zero ("123.4568", "123" without decimals). Returns the
// length written; the buffer holds the 309 digits of the largest double.
int fixedRounded(char* out, size_t size, int precision, double a) {
    Scaled scaled{0, false};
    if (precision <= 18 && (a == 0 || scaleByPowerOfTen(binaryParts(a), precision, scaled)) &&
        scaled.whole < maxWhole) {
        const uint64_t q = scaled.whole + (scaled.roundUp ? 1 : 0);
        const uint64_t whole = q / powerOfTen(precision);
        const int wholeDigits = digitCount(whole);
        writeDigits(out, whole, wholeDigits);
        if (precision == 0) return wholeDigits;
        out[wholeDigits] = '.';
        writeDigits(out + wholeDigits + 1, q % powerOfTen(precision), precision);
        return wholeDigits + 1 + precision;
    }
    const int n = static_cast<int>(
        std::to_chars(out, out + size, a, std::chars_format::fixed, precision).ptr - out);
    if (!endsInFiveAt(a, -precision - 1)) return n;
    const int withFive = static_cast<int>(
        std::to_chars(out, out + size, a, std::chars_format::fixed, precision + 1).ptr - out);
    const int kept = withFive - (precision == 0 ? 2 : 1); // "123" or "123.12"
    return addOneInLastPlace(out, kept);
}

// --- the text builder ----------------------------------------------------------

// Appends never run past the fixed buffer: whatever does not fit is dropped.
void append(NumberText& t, std::string_view s) {
    const int room = static_cast<int>(sizeof t.chars) - t.length;
    const int n = std::min(static_cast<int>(s.size()), room);
    for (int i = 0; i < n; ++i) t.chars[t.length + i] = s[static_cast<size_t>(i)];
    t.length += std::max(n, 0);
}

void append(NumberText& t, char c) {
    if (t.length < static_cast<int>(sizeof t.chars)) t.chars[t.length++] = c;
}

void appendRepeated(NumberText& t, char c, int count) {
    for (int i = 0; i < count; ++i) append(t, c);
}

// "E", the sign and at least minDigits exponent digits.
void appendExponent(NumberText& t, int exponent, int minDigits) {
    const auto magnitude = static_cast<uint64_t>(std::abs(exponent));
    char text[8] = {'E', exponent < 0 ? '-' : '+'};
    const int digits = std::max(minDigits, digitCount(magnitude));
    writeDigits(text + 2, magnitude, digits);
    append(t, std::string_view(text, static_cast<size_t>(2 + digits)));
}

// --- the number text -----------------------------------------------------------

constexpr int significantDigits = 16;
// Every finite double is the nearest one to its 17 significant digits.
constexpr int exactDigits = 17;

// Every whole number below 10^16 is written plainly with all its digits.
constexpr double plainWholeLimit = 1e16;

void appendWhole(NumberText& t, uint64_t whole) {
    char digits[20];
    const int n = digitCount(whole);
    writeDigits(digits, whole, n);
    append(t, std::string_view(digits, static_cast<size_t>(n)));
}

// Plain when it needs at most 16 digits before the point and 16 after it.
bool fitsPlain(const Significand& s) {
    if (s.exponent >= significantDigits) return false;
    const int digitsAfterPoint =
        s.exponent >= 0 ? s.count - s.exponent - 1 : -s.exponent - 1 + s.count;
    return digitsAfterPoint <= significantDigits;
}

void appendPlain(NumberText& t, const Significand& s) {
    const std::string_view digits(s.digits, static_cast<size_t>(s.count));
    if (s.exponent < 0) { // below 1: no 0 before the point
        append(t, '.');
        appendRepeated(t, '0', -s.exponent - 1);
        append(t, digits);
        return;
    }
    const auto wholeDigits = static_cast<size_t>(s.exponent + 1);
    if (digits.size() <= wholeDigits) {
        append(t, digits);
        appendRepeated(t, '0', static_cast<int>(wholeDigits - digits.size()));
        return;
    }
    append(t, digits.substr(0, wholeDigits));
    append(t, '.');
    append(t, digits.substr(wholeDigits));
}

void appendScientific(NumberText& t, const Significand& s) {
    append(t, s.digits[0]);
    if (s.count > 1) {
        append(t, '.');
        append(t, std::string_view(s.digits + 1, static_cast<size_t>(s.count - 1)));
    }
    appendExponent(t, s.exponent, 3);
}

// --- picture formats -------------------------------------------------------------

// A format of the form [+] #... [. #...] [^^^^]; what follows that form is
// not part of the field. Digit positions are capped so that every result,
// the "%" forms included, fits the text buffer.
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

constexpr int maxPictureDigits = 24;
static_assert(maxPictureDigits + 1 <= maxSignificant);

Picture parsePicture(std::string_view format) {
    Picture p;
    size_t i = 0;
    auto countHashes = [&] {
        int n = 0;
        for (; i < format.size() && format[i] == '#'; ++i) ++n;
        return std::min(n, maxPictureDigits);
    };
    if (i < format.size() && format[i] == '+') {
        p.plus = true;
        ++i;
    }
    p.wholeDigits = countHashes();
    if (i < format.size() && format[i] == '.') {
        p.point = true;
        ++i;
        p.fractionDigits = countHashes();
    }
    p.exponent = format.substr(i, 4) == "^^^^";
    return p;
}

// The sign shown: always with "+", else only "-" for a negative value.
std::string_view signText(const Picture& p, bool negative) {
    if (negative) return "-";
    return p.plus ? "+" : "";
}

NumberText padded(const NumberText& body, int width) {
    NumberText t;
    appendRepeated(t, ' ', width - body.length);
    append(t, body.view());
    return t;
}

NumberText overflowed(const NumberText& body) {
    NumberText t;
    append(t, '%');
    append(t, body.view());
    return t;
}

// Mantissa and exponent of |v| with one digit before the point.
NumberText exponentBody(const Picture& p, double v, bool& tooWide) {
    const Significand s = roundToSignificant(std::fabs(v), p.fractionDigits + 1);
    NumberText body;
    append(body, signText(p, v < 0));
    append(body, s.digits[0]);
    if (p.point) append(body, '.');
    append(body, std::string_view(s.digits + 1, static_cast<size_t>(p.fractionDigits)));
    // A three-digit exponent does not fit "^^^^"; it is shown whole.
    tooWide = std::abs(s.exponent) >= 100;
    appendExponent(body, s.exponent, 2);
    return body;
}

NumberText exponentPicture(const Picture& p, double v) {
    bool tooWide = false;
    const NumberText body = exponentBody(p, v, tooWide);
    if (tooWide || body.length > p.width()) return overflowed(body);
    return padded(body, p.width());
}

// Room for the whole text of a fixed-format overflow: "%", sign, digits,
// point and decimals.
constexpr int maxWholeOverflowDigits =
    static_cast<int>(sizeof(NumberText::chars)) - 3 - maxPictureDigits;

NumberText fixedPicture(const Picture& p, double v) {
    char text[400]; // 309 digits of the largest double, the point and decimals
    const int length = fixedRounded(text, sizeof text, p.fractionDigits, std::fabs(v));
    const std::string_view all(text, static_cast<size_t>(length));
    const std::string_view whole = all.substr(0, all.find('.'));
    const std::string_view fraction =
        p.fractionDigits > 0 ? all.substr(whole.size() + 1) : std::string_view{};
    const bool negative = v < 0;

    // Without "+" a "-" takes one of the digit positions.
    const int room = p.wholeDigits - (negative && !p.plus ? 1 : 0);
    const bool belowOne = whole == "0";
    const bool tooWide = (belowOne ? 0 : static_cast<int>(whole.size())) > room;
    if (tooWide && static_cast<int>(whole.size()) > maxWholeOverflowDigits) {
        // Too long even to be shown whole: the exponent form stands in.
        Picture scientific = p;
        scientific.exponent = true;
        bool ignored = false;
        return overflowed(exponentBody(scientific, v, ignored));
    }

    NumberText body;
    append(body, signText(p, negative));
    // Below 1 the 0 before the point shows where a digit position is left.
    if (!belowOne || room >= 1 || tooWide) append(body, whole);
    if (p.point) append(body, '.');
    append(body, fraction);
    return tooWide ? overflowed(body) : padded(body, p.width());
}

NumberText nonFinitePicture(const Picture& p, double v) {
    NumberText t;
    append(t, '%');
    if (std::isnan(v)) {
        append(t, "NAN");
        return t;
    }
    append(t, signText(p, v < 0));
    append(t, "INF");
    return t;
}

} // namespace

namespace {

// The number text with up to `digits` significant digits.
NumberText numberTextOf(double v, int digits) {
    NumberText t;
    if (std::isnan(v)) {
        append(t, " NAN");
        return t;
    }
    append(t, v < 0 ? '-' : ' ');
    if (std::isinf(v)) {
        append(t, "INF");
        return t;
    }
    const double a = std::fabs(v);
    if (a < plainWholeLimit) {
        const auto whole = static_cast<int64_t>(a);
        if (static_cast<double>(whole) == a) { // 0 and -0 as well
            appendWhole(t, static_cast<uint64_t>(whole));
            return t;
        }
    }
    const Significand s = roundWithoutTrailingZeros(a, digits);
    if (fitsPlain(s)) {
        appendPlain(t, s);
    } else {
        appendScientific(t, s);
    }
    return t;
}

} // namespace

NumberText numberText(double v) {
    return numberTextOf(v, significantDigits);
}

NumberText exactNumberText(double v) {
    // (A -0 reads back as 0, which no text can help.)
    const NumberText t = numberText(v);
    if (!std::isfinite(v) || parseNumber(t.view()) == v) return t;
    return numberTextOf(v, exactDigits);
}

NumberText pictureText(std::string_view format, double v) {
    const Picture p = parsePicture(format);
    if (!std::isfinite(v)) return nonFinitePicture(p, v);
    return p.exponent ? exponentPicture(p, v) : fixedPicture(p, v);
}

} // namespace velmora
