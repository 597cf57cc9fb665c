#pragma once
// Decimal digits of whole numbers, written two at a time, for the number
// texts and the shortest number texts.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velmora {

inline constexpr std::array<uint64_t, 20> powersOfTen = [] {
    std::array<uint64_t, 20> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

inline uint64_t powerOfTen(int n) {
    return powersOfTen[static_cast<size_t>(n)];
}

inline constexpr std::array<char, 200> digitPairs = [] {
    std::array<char, 200> d{};
    for (size_t i = 0; i < 100; ++i) {
        d[2 * i] = static_cast<char>('0' + i / 10);
        d[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return d;
}();

// The `count` lowest decimal digits of q, with leading zeros (q < 10^count),
// two at a time; eight as two halves of four, whose divisions do not wait
// on one another.
inline void writeShortDigits(char* out, uint32_t q, int count) {
    const auto pairAt = [](char* to, uint32_t pair) { std::memcpy(to, &digitPairs[2 * pair], 2); };
    if (count == 8) {
        const uint32_t high = q / 10000;
        const uint32_t low = q % 10000;
        pairAt(out, high / 100);
        pairAt(out + 2, high % 100);
        pairAt(out + 4, low / 100);
        pairAt(out + 6, low % 100);
        return;
    }
    int i = count;
    while (i >= 2) {
        i -= 2;
        pairAt(out + i, q % 100);
        q /= 100;
    }
    if (i == 1) out[0] = static_cast<char>('0' + q);
}

// The same for a 64-bit q: eight digits at a time from the right, so that
// the halves do not wait on one long chain of divisions.
inline void writeDigits(char* out, uint64_t q, int count) {
    constexpr uint64_t eightDigits = 100000000;
    if (count > 16) {
        writeShortDigits(out, static_cast<uint32_t>(q / (eightDigits * eightDigits)), count - 16);
        q %= eightDigits * eightDigits;
        out += count - 16;
        count = 16;
    }
    if (count > 8) {
        writeShortDigits(out, static_cast<uint32_t>(q / eightDigits), count - 8);
        out += count - 8;
        q %= eightDigits;
        count = 8;
    }
    writeShortDigits(out, static_cast<uint32_t>(q), count);
}

// The digits of q without leading zeros (1 for 0); 1233 / 4096 is just above
// log10 2.
inline int digitCount(uint64_t q) {
    const uint64_t v = q | 1; // as many digits, and none is 0
    const auto guess = static_cast<int>((std::bit_width(v) * 1233) >> 12);
    return guess + 1 - (v < powerOfTen(guess) ? 1 : 0);
}

} // namespace velmora
