// The number parser. The accepted part of the text is rewritten in the form
// std::from_chars reads ("d.ddde-x"), which converts correctly rounded and
// independently of the locale.

#include "platform/number_parser.h"

#include <charconv>
#include <limits>
#include <string>

namespace velmora {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLeadingSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isExponentLetter(char c) {
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// Exponents are kept far beyond any double's range but within a long.
constexpr long exponentLimit = 1'000'000'000L;

// The longest leading part of the number form, split into its pieces.
struct NumberParts {
    bool negative = false;
    std::string_view whole;    // digits before the point
    std::string_view fraction; // digits after it
    long exponent = 0;
};

size_t digitsFrom(std::string_view text, size_t i) {
    while (i < text.size() && isDigit(text[i])) ++i;
    return i;
}

// The exponent part, when a letter is followed by (a sign and) digits;
// otherwise the exponent is 0 and the letter is not part of the number.
long exponentFrom(std::string_view text, size_t i) {
    if (i >= text.size() || !isExponentLetter(text[i])) return 0;
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        if (value < exponentLimit) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// False when the text has no digit where a number would begin.
bool splitNumber(std::string_view text, NumberParts& parts) {
    size_t i = 0;
    while (i < text.size() && isLeadingSpace(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) parts.negative = text[i++] == '-';
    size_t end = digitsFrom(text, i);
    parts.whole = text.substr(i, end - i);
    i = end;
    if (i < text.size() && text[i] == '.') {
        end = digitsFrom(text, i + 1);
        parts.fraction = text.substr(i + 1, end - i - 1);
        i = end;
    }
    if (parts.whole.empty() && parts.fraction.empty()) return false;
    parts.exponent = exponentFrom(text, i);
    return true;
}

// The decimal exponent of the leading non-zero digit, to tell an overflow
// from an underflow when the conversion is out of range.
long leadingExponent(const NumberParts& parts) {
    const size_t firstWhole = parts.whole.find_first_not_of('0');
    if (firstWhole != std::string_view::npos) {
        return static_cast<long>(parts.whole.size() - firstWhole) - 1 + parts.exponent;
    }
    const size_t firstFraction = parts.fraction.find_first_not_of('0');
    if (firstFraction == std::string_view::npos) return 0; // all zeros
    return -static_cast<long>(firstFraction) - 1 + parts.exponent;
}

} // namespace

double parseNumber(std::string_view text) {
    NumberParts parts;
    if (!splitNumber(text, parts)) return 0;

    std::string canonical(parts.whole.empty() ? "0" : parts.whole);
    if (!parts.fraction.empty()) {
        canonical += '.';
        canonical += parts.fraction;
    }
    canonical += 'e';
    canonical += std::to_string(parts.exponent);

    double value = 0;
    const auto [end, error] =
        std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Beyond the range of a double the value is the largest finite double
        // of that sign, so that the result is still a usable number; below it
        // the value is 0.
        value = leadingExponent(parts) > 0 ? std::numeric_limits<double>::max() : 0.0;
    }
    return parts.negative ? -value : value;
}

} // namespace velmora
