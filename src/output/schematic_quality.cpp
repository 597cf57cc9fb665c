// The quality factor's label in the schematic. The digits come from the
// standard library's shortest form at a given precision, which does not
// depend on the locale; the label drops the 0 before the point, as the
// program's number text does, and writes an exponent as "E" and its digits.

#include "output/schematic_quality.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>

namespace velmora {

namespace {

constexpr int mostDigits = 3;

// Four digits before the point are written whole rather than as 1E3.
bool wholeThousands(double q) {
    return q >= 999.5 && q < 9999.5;
}

// The digits of q: a thousands value whole, else `digits` significant ones
// in the shorter of the plain and exponent forms (or always with an
// exponent); "" where they cannot be formed.
std::string digitsOf(double q, int digits, bool exponent) {
    char chars[32];
    char* const last = chars + sizeof chars;
    std::to_chars_result r{};
    if (!exponent && digits == mostDigits && wholeThousands(q))
        r = std::to_chars(chars, last, q, std::chars_format::fixed, 0);
    else if (exponent)
        r = std::to_chars(chars, last, q, std::chars_format::scientific, digits - 1);
    else
        r = std::to_chars(chars, last, q, std::chars_format::general, digits);
    if (r.ec != std::errc{}) return {};
    return {chars, r.ptr};
}

// The digits in the label's form: no 0 before the point, no trailing zeros
// after it, the exponent as "E", its sign only when negative, its digits.
std::string compactNumber(const std::string& text) {
    const size_t e = std::min(text.find('e'), text.size());
    std::string mantissa = text.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    if (mantissa.starts_with("0.")) mantissa.erase(0, 1);
    if (e == text.size()) return mantissa;
    std::string exponent = text.substr(e + 1);
    const bool negative = exponent.starts_with('-');
    exponent.erase(0, 1); // the sign
    exponent.erase(0, exponent.find_first_not_of('0'));
    return mantissa + (negative ? "E-" : "E") + exponent;
}

} // namespace

std::string qualityLabel(double q) {
    constexpr auto width = static_cast<size_t>(qualityLabelWidth);
    for (const std::string_view prefix : {"Q=", "Q"}) {
        for (int digits = mostDigits; digits >= 1; --digits) {
            for (const bool exponent : {false, true}) {
                const std::string number = compactNumber(digitsOf(q, digits, exponent));
                if (!number.empty() && prefix.size() + number.size() <= width)
                    return std::string(prefix) + number;
            }
        }
    }
    return "Q<E-99";
}

} // namespace velmora
