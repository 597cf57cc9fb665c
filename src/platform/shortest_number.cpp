// The shortest text that reads back as the same double.
//
//   powerFactors ........ 10^-k to 126 bits, one per decimal exponent k,
//                         worked out when the program is compiled
//   roundedProduct ...... v's rounding bounds scaled by 10^-k, rounded to odd
//   shortestDecimal ..... the digits and the exponent (Schubfach: one
//                         product per bound, then at most two candidates)
//   plain / scientific .. the two layouts, and the shorter one chosen
//
// A double c·2^q reads back from every decimal inside its rounding interval
// (half an ulp either side; the bounds belong to it when c is even). The
// interval is scaled by 10^-k, with 10^k just below its width, so that it
// holds one or two whole numbers: a multiple of ten among them gives a digit
// fewer, else of the two the one nearer the value is taken. The layouts
// then follow the rules of std::to_chars, down to a whole number written
// plainly, which comes out with the exact digits of the double.

#include "platform/shortest_number.h"

#include "platform/decimal_digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace velmora {

namespace {

__extension__ typedef unsigned __int128 Wide;

// The decimal exponents of the scaling, over every finite double.
constexpr int smallestK = -324;
constexpr int largestK = 292;

// floor(e log10 2), floor(log10(3/4 · 2^e)) and floor(e log2 10), exact over
// the exponents of doubles.
constexpr int floorLog10Pow2(int e) {
    return static_cast<int>((static_cast<int64_t>(e) * 661971961083LL) >> 41);
}
constexpr int floorLog10ThreeQuartersPow2(int e) {
    return static_cast<int>((static_cast<int64_t>(e) * 661971961083LL - 274743187321LL) >> 41);
}
constexpr int floorLog2Pow10(int e) {
    return static_cast<int>((static_cast<int64_t>(e) * 913124641741LL) >> 38);
}

// g = floor(10^-k · 2^(125 - floorLog2Pow10(-k))) + 1, in [2^125, 2^126),
// as its high bits (g >> 63) and its low 63 bits.
struct PowerFactor {
    uint64_t high = 0;
    uint64_t low = 0;
};

// A whole number of up to 36·32 bits, for working the factors out.
struct Big {
    std::array<uint32_t, 36> limbs{}; // least significant first

    constexpr void timesTen() {
        uint64_t carry = 0;
        for (uint32_t& limb : limbs) {
            const uint64_t v = uint64_t{limb} * 10 + carry;
            limb = static_cast<uint32_t>(v);
            carry = v >> 32;
        }
    }
    constexpr void dividedByTen() {
        uint64_t rest = 0;
        for (size_t i = limbs.size(); i-- > 0;) {
            const uint64_t v = (rest << 32) | limbs[i];
            limbs[i] = static_cast<uint32_t>(v / 10);
            rest = v % 10;
        }
    }
    constexpr uint64_t limb(int i) const {
        return i < 0 || i >= static_cast<int>(limbs.size()) ? 0 : limbs[static_cast<size_t>(i)];
    }
    // Bits from..from + 31 (none below bit 0).
    constexpr uint32_t word(int from) const {
        const int first = from >= 0 ? from / 32 : -((31 - from) / 32);
        const int shift = from - 32 * first;
        const uint64_t two = (limb(first + 1) << 32) | limb(first);
        return static_cast<uint32_t>(two >> shift);
    }
    // floor(this · 2^shift) + 1, which must lie below 2^126.
    constexpr PowerFactor scaledPlusOne(int shift) const {
        Wide g = 0;
        for (int i = 3; i >= 0; --i) g = (g << 32) | word(32 * i - shift);
        g += 1;
        return {static_cast<uint64_t>(g >> 63),
                static_cast<uint64_t>(g) & ((uint64_t{1} << 63) - 1)};
    }
};

constexpr auto makePowerFactors() {
    std::array<PowerFactor, largestK - smallestK + 1> factors{};
    // k <= 0: 10^-k is whole.
    Big power;
    power.limbs[0] = 1;
    for (int n = 0; n <= -smallestK; ++n) {
        factors[static_cast<size_t>(-n - smallestK)] = power.scaledPlusOne(125 - floorLog2Pow10(n));
        power.timesTen();
    }
    // k > 0: floor(2^top / 10^k), of which the leading bits are the factor's
    // (a floor of a floor is the floor of the whole quotient).
    constexpr int top = 1100;
    Big quotient;
    quotient.limbs[top / 32] = uint32_t{1} << (top % 32);
    for (int k = 1; k <= largestK; ++k) {
        quotient.dividedByTen();
        factors[static_cast<size_t>(k - smallestK)] =
            quotient.scaledPlusOne(125 - floorLog2Pow10(-k) - top);
    }
    return factors;
}

constexpr auto powerFactors = makePowerFactors();

uint64_t highHalf(uint64_t a, uint64_t b) {
    return static_cast<uint64_t>((Wide{a} * b) >> 64);
}

// floor(g · cp / 2^127), with its lowest bit set when the product was not
// whole: a rounding to odd that keeps the comparisons with the bounds exact.
uint64_t roundedProduct(const PowerFactor& g, uint64_t cp) {
    const uint64_t x1 = highHalf(g.low, cp);
    const uint64_t y0 = g.high * cp;
    const uint64_t y1 = highHalf(g.high, cp);
    const uint64_t z = (y0 >> 1) + x1;
    const uint64_t mask63 = (uint64_t{1} << 63) - 1;
    return (y1 + (z >> 63)) | (((z & mask63) + mask63) >> 63);
}

// digits · 10^exponent, digits without trailing zeros.
struct Decimal {
    uint64_t digits = 0;
    int exponent = 0;
};

// Eight zeros at a time, then four, two and one.
Decimal withoutTrailingZeros(uint64_t digits, int exponent) {
    while (digits % 100000000 == 0) {
        digits /= 100000000;
        exponent += 8;
    }
    for (const auto& [power, zeros] : {std::pair<uint64_t, int>{10000, 4}, {100, 2}, {10, 1}}) {
        if (digits % power != 0) continue;
        digits /= power;
        exponent += zeros;
    }
    return {digits, exponent};
}

// The shortest decimal of c · 2^q (c > 0), nearest the value.
Decimal shortestDecimal(int q, uint64_t c, bool lowerBoundary) {
    const uint64_t out = c & 1; // an odd c excludes the bounds
    const uint64_t cb = c << 2;
    const uint64_t cbr = cb + 2;
    // At a power of two the gap below is half the gap above.
    const uint64_t cbl = lowerBoundary ? cb - 1 : cb - 2;
    const int k = lowerBoundary ? floorLog10ThreeQuartersPow2(q) : floorLog10Pow2(q);
    const int h = q + floorLog2Pow10(-k) + 2;
    const PowerFactor& g = powerFactors[static_cast<size_t>(k - smallestK)];
    const uint64_t vb = roundedProduct(g, cb << h);
    const uint64_t vbl = roundedProduct(g, cbl << h);
    const uint64_t vbr = roundedProduct(g, cbr << h);

    // A digit fewer: the multiple of ten in the interval, when one is.
    const uint64_t s = vb >> 2;
    const uint64_t sp10 = 10 * (s / 10);
    const uint64_t tp10 = sp10 + 10;
    const bool upin = vbl + out <= sp10 << 2;
    const bool wpin = (tp10 << 2) + out <= vbr;
    if (upin != wpin) return withoutTrailingZeros(upin ? sp10 : tp10, k);

    // Else s or s + 1, whichever lies inside; both: the nearer, a tie even.
    const uint64_t t = s + 1;
    const bool uin = vbl + out <= s << 2;
    const bool win = (t << 2) + out <= vbr;
    if (uin != win) return withoutTrailingZeros(uin ? s : t, k);
    const uint64_t twiceMiddle = (s + t) << 1;
    const bool takeS = vb < twiceMiddle || (vb == twiceMiddle && (s & 1) == 0);
    return withoutTrailingZeros(takeS ? s : t, k);
}

char* writeWhole(char* out, uint64_t v) {
    const int n = digitCount(v);
    writeDigits(out, v, n);
    return out + n;
}

// d.ddde±xx: at least two exponent digits.
char* scientific(char* out, const Decimal& d, int n) {
    writeDigits(out + (n > 1 ? 1 : 0), d.digits, n);
    if (n > 1) {
        out[0] = out[1];
        out[1] = '.';
        out += 1;
    }
    out += n;
    int exponent = d.exponent + n - 1;
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    if (exponent < 0) exponent = -exponent;
    if (exponent >= 100) {
        *out++ = static_cast<char>('0' + exponent / 100);
        exponent %= 100;
    }
    std::memcpy(out, digitPairs.data() + 2 * exponent, 2);
    return out + 2;
}

int scientificLength(int n, int exponent) {
    const int e = exponent + n - 1;
    return n + (n > 1 ? 1 : 0) + 2 + (e >= 100 || e <= -100 ? 3 : 2);
}

int plainLength(int n, int exponent) {
    if (exponent >= 0) return n + exponent;
    const int before = n + exponent; // digits before the point
    return before > 0 ? n + 1 : 2 - exponent;
}

// The whole double m · 2^shift (below 10^23: plain is chosen only there),
// digit for digit.
char* plainWhole(char* out, uint64_t m, int shift) {
    if (shift <= 0) return writeWhole(out, m >> -shift);
    const Wide v = Wide{m} << shift;
    constexpr uint64_t tenTo19 = 10000000000000000000ULL;
    const auto high = static_cast<uint64_t>(v / tenTo19);
    if (high == 0) return writeWhole(out, static_cast<uint64_t>(v));
    out = writeWhole(out, high);
    writeDigits(out, static_cast<uint64_t>(v % tenTo19), 19);
    return out + 19;
}

// Digits with a point among them, or "0." and up to three zeros before them
// (with more the exponent is shorter). The fraction's digits (at most 16)
// move up by one as a block of 16, past the end of the text.
char* plainFraction(char* out, const Decimal& d, int n) {
    const int before = n + d.exponent;
    if (before > 0) {
        writeDigits(out, d.digits, n);
        char fraction[16];
        std::memcpy(fraction, out + before, sizeof fraction);
        std::memcpy(out + before + 1, fraction, sizeof fraction);
        out[before] = '.';
        return out + n + 1;
    }
    constexpr std::string_view zeros = "0.000";
    std::copy(zeros.begin(), zeros.end(), out);
    out += 2 - before;
    writeDigits(out, d.digits, n);
    return out + n;
}

char* nonFinite(char* out, uint64_t bits) {
    const bool negative = (bits >> 63) != 0;
    const bool nan = (bits & ((uint64_t{1} << 52) - 1)) != 0;
    const std::string_view text = nan ? (negative ? "-nan" : "nan") : (negative ? "-inf" : "inf");
    return std::copy(text.begin(), text.end(), out);
}

} // namespace

char* writeShortestNumber(char* out, double v) {
    const auto bits = std::bit_cast<uint64_t>(v);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) return nonFinite(out, bits);
    if ((bits >> 63) != 0) *out++ = '-';
    if (biased == 0 && fraction == 0) {
        *out = '0';
        return out + 1;
    }
    // v = c · 2^q
    const uint64_t c = biased == 0 ? fraction : fraction | (uint64_t{1} << 52);
    const int q = biased == 0 ? -1074 : biased - 1075;
    // A whole number below 2^53 is its own shortest text.
    Decimal d;
    if (q <= 0 && q > -53 && (c & ((uint64_t{1} << -q) - 1)) == 0)
        d = withoutTrailingZeros(c >> -q, 0);
    else
        d = shortestDecimal(q, c, fraction == 0 && biased > 1);
    const int n = digitCount(d.digits);
    if (plainLength(n, d.exponent) > scientificLength(n, d.exponent)) return scientific(out, d, n);
    if (d.exponent >= 0) return plainWhole(out, c, q);
    return plainFraction(out, d, n);
}

void appendShortestNumber(std::string& text, double v) {
    char digits[shortestNumberRoom];
    text.append(digits, writeShortestNumber(digits, v));
}

} // namespace velmora
