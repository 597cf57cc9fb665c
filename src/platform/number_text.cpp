// The number text and the picture formats.
//
// Both round the exact binary value of the double. The C library's
// conversions give the correctly rounded decimal digits but settle exact
// ties to even; the program rounds ties away from zero, so a tie is detected
// from the binary form of the value and then settled upwards.
//
// Sections: rounding, the text builder, the number text, picture formats.

#include "platform/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace velmora {

namespace {

// --- rounding ----------------------------------------------------------------

// a = mantissa * 2^exponent with an odd mantissa (a > 0, finite).
struct BinaryParts {
    uint64_t mantissa;
    int exponent;
};

BinaryParts binaryParts(double a) {
    int e = 0;
    const double fraction = std::frexp(a, &e);
    BinaryParts p{static_cast<uint64_t>(std::ldexp(fraction, 53)), e - 53};
    while ((p.mantissa & 1U) == 0) {
        p.mantissa >>= 1U;
        ++p.exponent;
    }
    return p;
}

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
    uint64_t power = 1;
    for (int i = 0; i <= d; ++i) power *= 5;
    return p.mantissa % power == 0;
}

int exponentOfScientific(const char* text) {
    const char* e = text;
    while (*e != '\0' && *e != 'e') ++e;
    return *e == 'e' ? std::atoi(e + 1) : 0;
}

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

// In both forms below, a tie printed with one more digit is exact and ends
// in that 5: keeping the digits before it and adding one in their last place
// rounds the tie away from zero.

// |a| (a >= 0, finite) in scientific form with `precision` digits after the
// point ("1.2345e+02"), ties away from zero. Returns the length written.
int scientificRounded(char* out, size_t size, int precision, double a) {
    const int n = std::snprintf(out, size, "%.*e", precision, a);
    // The exponent read here is the value's own in a tie: a carry into the
    // exponent means the tie was already rounded up.
    int exponent = exponentOfScientific(out);
    if (!endsInFiveAt(a, exponent - precision - 1)) return n;
    std::snprintf(out, size, "%.*e", precision + 1, a);
    const int kept = precision == 0 ? 1 : precision + 2; // "d" or "d.dd"
    if (addOneInLastPlace(out, kept) > kept) {
        // 9.995 became 10.00: one digit before the point again
        ++exponent;
        if (precision > 0) out[1] = '.';
        for (int i = 2; i < kept; ++i) out[i] = '0';
    }
    return kept + std::snprintf(out + kept, size - static_cast<size_t>(kept), "e%+03d", exponent);
}

// |a| (a >= 0, finite) in fixed form with `precision` digits after the point,
// ties away from zero. Returns the length written.
int fixedRounded(char* out, size_t size, int precision, double a) {
    const int n = std::snprintf(out, size, "%.*f", precision, a);
    if (!endsInFiveAt(a, -precision - 1)) return n;
    const int withFive = std::snprintf(out, size, "%.*f", precision + 1, a);
    const int kept = withFive - (precision == 0 ? 2 : 1); // "123" or "123.12"
    const int length = addOneInLastPlace(out, kept);
    out[length] = '\0';
    return length;
}

// --- the text builder ----------------------------------------------------------

// Appends never run past the fixed buffer: whatever does not fit is dropped.
void append(NumberText& t, std::string_view s) {
    for (const char c : s) {
        if (t.length >= static_cast<int>(sizeof t.chars)) return;
        t.chars[t.length++] = c;
    }
}

void append(NumberText& t, char c) {
    append(t, std::string_view(&c, 1));
}

void appendRepeated(NumberText& t, char c, int count) {
    for (int i = 0; i < count; ++i) append(t, c);
}

// Two or three exponent digits after "E" and the sign.
void appendExponent(NumberText& t, int exponent, int minDigits) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "E%c%0*d", exponent < 0 ? '-' : '+', minDigits,
                  std::abs(exponent));
    append(t, digits);
}

// --- the number text -----------------------------------------------------------

constexpr int significantDigits = 16;

// The value rounded to 16 significant digits, trailing zeros dropped:
// digits d1 d2 ... dn standing for d1.d2...dn * 10^exponent.
struct Significand {
    char digits[significantDigits];
    int count = 0;
    int exponent = 0;
};

Significand roundToSignificant(double a) {
    char text[40];
    scientificRounded(text, sizeof text, significantDigits - 1, a);
    Significand s;
    s.digits[s.count++] = text[0];
    for (int i = 2; i <= significantDigits; ++i) s.digits[s.count++] = text[i];
    while (s.count > 1 && s.digits[s.count - 1] == '0') --s.count;
    s.exponent = exponentOfScientific(text);
    return s;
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
    char text[48];
    scientificRounded(text, sizeof text, p.fractionDigits, std::fabs(v));
    const int exponent = exponentOfScientific(text);
    NumberText body;
    append(body, signText(p, v < 0));
    append(body, text[0]);
    if (p.point) append(body, '.');
    if (p.fractionDigits > 0) {
        append(body, std::string_view(text + 2, static_cast<size_t>(p.fractionDigits)));
    }
    // A three-digit exponent does not fit "^^^^"; it is shown whole.
    tooWide = std::abs(exponent) >= 100;
    appendExponent(body, exponent, 2);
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
    fixedRounded(text, sizeof text, p.fractionDigits, std::fabs(v));
    const std::string_view all(text);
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

NumberText numberText(double v) {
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
    if (v == 0) { // -0 as well
        append(t, '0');
        return t;
    }
    const Significand s = roundToSignificant(std::fabs(v));
    if (fitsPlain(s)) {
        appendPlain(t, s);
    } else {
        appendScientific(t, s);
    }
    return t;
}

NumberText pictureText(std::string_view format, double v) {
    const Picture p = parsePicture(format);
    if (!std::isfinite(v)) return nonFinitePicture(p, v);
    return p.exponent ? exponentPicture(p, v) : fixedPicture(p, v);
}

} // namespace velmora
