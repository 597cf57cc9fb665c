#pragma once
// What the C++ library of the page build lacks. Debian's emscripten comes
// with an older libc++ than the C++20 the program is written in: it has
// neither std::bit_cast nor the floating-point forms of std::to_chars and
// std::from_chars. The page build includes this header ahead of every
// source (-include), so the program's own code stays as it is; with a
// library that has them, nothing here is compiled.
//
// The replacements keep the standard's results: the C library's printf and
// strtod, which round correctly, and the browser's shortest digits, with the
// standard's forms around them (no leading blank or '+', no hexadecimal in
// the general format, the shortest text that reads back exactly,
// out-of-range results reported and the value left as it was).

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
template <class To, class From> constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif

// libc++ writes floating-point numbers from version 14 on.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

// The shortest digits of a finite v that read back as v, as "d.ddde+x" (or
// "-d.ddde-x"), written with the terminating zero into text: the browser's
// own conversion of numbers to text, which finds them directly
// (library_gaps.js). A search with the C library's printf and strtod over
// the digit counts takes some twenty times as long, too slow for the run
// reports of long sweeps.
extern "C" void velmora_shortest_digits(double v, char* text, size_t size);

namespace std {

namespace library_gaps {

// Copies text to out when it fits.
inline to_chars_result copyOut(char* first, char* last, const char* text, size_t length) {
    if (length > static_cast<size_t>(last - first)) return {last, errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, errc{}};
}

inline bool nonFinite(double v, char* first, char* last, to_chars_result& result) {
    if (std::isfinite(v)) return false;
    const char* text = std::isnan(v) ? (std::signbit(v) ? "-nan" : "nan") : v < 0 ? "-inf" : "inf";
    result = copyOut(first, last, text, std::strlen(text));
    return true;
}

// printf's conversion of v with a precision, into first..last.
inline to_chars_result printed(char* first, char* last, const char* format, int precision,
                               double v) {
    char small[128];
    const int n = std::snprintf(small, sizeof small, format, precision, v);
    if (n < 0) return {last, errc::value_too_large};
    if (static_cast<size_t>(n) < sizeof small)
        return copyOut(first, last, small, static_cast<size_t>(n));
    std::string large(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(large.data(), large.size(), format, precision, v);
    return copyOut(first, last, large.data(), static_cast<size_t>(n));
}

} // namespace library_gaps

// The shortest text that reads back as v: fixed or scientific, whichever is
// shorter, fixed when both are as long. Both are put together in buffers
// on the stack: the sweep files convert a few numbers a step, and building
// them as strings (and the exponent with printf) took longer than the
// browser's conversion itself.
inline to_chars_result to_chars(char* first, char* last, double v) {
    to_chars_result result{};
    if (library_gaps::nonFinite(v, first, last, result)) return result;
    // The fewest significant digits that read back exactly, as d.ddde±x.
    char digits[40];
    velmora_shortest_digits(v, digits, sizeof digits);
    const char* p = digits;
    const bool negative = *p == '-';
    if (negative) ++p;
    char significant[24];
    int length = 0;
    significant[length++] = *p++;
    if (*p == '.') {
        ++p;
        while (*p != 'e' && length < static_cast<int>(sizeof significant))
            significant[length++] = *p++;
        while (*p != 'e') ++p;
    }
    const int exponent = std::atoi(p + 1);

    // d.ddde±xx, the exponent of at least two digits.
    char scientific[40];
    int s = 0;
    if (negative) scientific[s++] = '-';
    scientific[s++] = significant[0];
    if (length > 1) {
        scientific[s++] = '.';
        for (int i = 1; i < length; ++i) scientific[s++] = significant[i];
    }
    scientific[s++] = 'e';
    scientific[s++] = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude >= 100) scientific[s++] = static_cast<char>('0' + magnitude / 100);
    scientific[s++] = static_cast<char>('0' + magnitude / 10 % 10);
    scientific[s++] = static_cast<char>('0' + magnitude % 10);

    // Fixed: at most 309 digits before the point, or 0. and 323 zeros
    // before the digits after it.
    char fixed[400];
    int f = 0;
    if (negative) fixed[f++] = '-';
    if (exponent >= 0) {
        if (length <= exponent + 1) {
            // A whole number: as long as the digits padded with zeros, and
            // its exact digits are the ones nearest the value. Below 2^53
            // those are the digits padded (every whole number there is a
            // double of its own, so the shortest digits are exact).
            if (std::fabs(v) < 9007199254740992.0) {
                for (int i = 0; i < length; ++i) fixed[f++] = significant[i];
                for (int i = length; i <= exponent; ++i) fixed[f++] = '0';
            } else {
                const int n = std::snprintf(fixed + f, sizeof fixed - static_cast<size_t>(f),
                                            "%.0f", negative ? -v : v);
                f += n > 0 ? n : 0;
            }
        } else {
            for (int i = 0; i <= exponent; ++i) fixed[f++] = significant[i];
            fixed[f++] = '.';
            for (int i = exponent + 1; i < length; ++i) fixed[f++] = significant[i];
        }
    } else {
        fixed[f++] = '0';
        fixed[f++] = '.';
        for (int i = 0; i < -exponent - 1; ++i) fixed[f++] = '0';
        for (int i = 0; i < length; ++i) fixed[f++] = significant[i];
    }
    return f <= s ? library_gaps::copyOut(first, last, fixed, static_cast<size_t>(f))
                  : library_gaps::copyOut(first, last, scientific, static_cast<size_t>(s));
}

// v with the given number of digits after the point, as printf's %.*e
// (scientific) or %.*f (fixed) writes it.
inline to_chars_result to_chars(char* first, char* last, double v, chars_format format,
                                int precision) {
    to_chars_result result{};
    if (library_gaps::nonFinite(v, first, last, result)) return result;
    const char* conversion = format == chars_format::scientific ? "%.*e"
                             : format == chars_format::fixed    ? "%.*f"
                                                                : "%.*g";
    return library_gaps::printed(first, last, conversion, precision, v);
}

} // namespace std
#endif

// libc++ reads floating-point numbers from version 20 on.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
namespace std {

// A decimal number at first: an optional '-', digits with an optional point
// and an optional exponent, or inf, infinity or nan (in any case).
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    const auto startsWith = [&](const char* word) {
        const size_t n = std::strlen(word);
        if (static_cast<size_t>(last - p) < n) return false;
        for (size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != word[i]) return false;
        return true;
    };
    const bool negative = p != first;
    if (startsWith("inf")) {
        p += startsWith("infinity") ? 8 : 3;
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return {p, errc{}};
    }
    if (startsWith("nan")) {
        p += 3;
        value = negative ? -NAN : NAN;
        return {p, errc{}};
    }
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const char* digitsStart = p;
    while (p < last && isDigit(*p)) ++p;
    bool anyDigit = p != digitsStart;
    if (p < last && *p == '.') {
        const char* fraction = ++p;
        while (p < last && isDigit(*p)) ++p;
        anyDigit = anyDigit || p != fraction;
    }
    if (!anyDigit) return {first, errc::invalid_argument};
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        const char* exponentDigits = q;
        while (q < last && isDigit(*q)) ++q;
        if (q != exponentDigits) p = q;
    }
    const std::string text(first, p);
    errno = 0;
    const double read = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE && (read == 0 || std::isinf(read))) return {p, errc::result_out_of_range};
    value = read;
    return {p, errc{}};
}

} // namespace std
#endif
