// The shortest number text: a few texts written out, then byte for byte the
// standard library's std::to_chars over a large table of doubles — random bit
// patterns, the values a sweep writes, every power of two and of ten with
// their neighbours, subnormals and the whole numbers where the plain layout
// gives way to the exponent.

#include "platform/shortest_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace velmora {
namespace {

std::string shortest(double v) {
    std::string text;
    appendShortestNumber(text, v);
    return text;
}

std::string library(double v) {
    char text[64];
    return {text, std::to_chars(text, text + sizeof text, v).ptr};
}

TEST(ShortestNumber, WritesTheTextsTheFilesHold) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {50.0001, "50.0001"},
        {50.00010000000001, "50.00010000000001"},
        {-0.3238561541093, "-0.3238561541093"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0.001, "0.001"},   // as long as 1e-03: plain
        {0.0001, "1e-04"},  // shorter with the exponent
        {10000.0, "10000"}, // as long as 1e+04: plain
        {100000.0, "1e+05"},
        {12300000.0, "12300000"},
        {1e23, "1e+23"},
        // Plain whole numbers come out with the double's exact digits.
        {123456789012345680000.0, "123456789012345683968"},
        {9007199254740993.0, "9007199254740992"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {-std::numeric_limits<double>::min(), "-2.2250738585072014e-308"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const Case& c : cases) EXPECT_EQ(shortest(c.value), c.text) << library(c.value);
}

// Values and both their neighbours.
void addWithNeighbours(std::vector<double>& values, double v) {
    values.push_back(v);
    values.push_back(std::nextafter(v, 0.0));
    values.push_back(std::nextafter(v, std::numeric_limits<double>::infinity()));
}

std::vector<double> tableOfDoubles() {
    std::vector<double> values;
    std::mt19937_64 chance(20270105);
    for (int i = 0; i < 400000; ++i) values.push_back(std::bit_cast<double>(chance()));
    std::uniform_real_distribution<double> unit(-1, 1);
    double f = 50;
    for (int i = 0; i < 200000; ++i) {
        values.push_back(unit(chance)); // reflection coefficients
        values.push_back(1 / (1 - std::abs(unit(chance))));
        values.push_back(f); // frequencies as a sweep adds its step up
        f += 0.0001;
    }
    for (int e = -1074; e <= 1023; ++e) addWithNeighbours(values, std::ldexp(1.0, e));
    for (int e = -324; e <= 308; ++e)
        for (int m = 1; m < 100; m += 7) addWithNeighbours(values, m * std::pow(10.0, e));
    for (uint64_t bits = 1; bits < 5000; ++bits) values.push_back(std::bit_cast<double>(bits));
    for (int digits = 14; digits <= 24; ++digits)
        for (int i = 0; i < 2000; ++i)
            values.push_back(std::floor((1 + std::abs(unit(chance))) * std::pow(10.0, digits - 1)));
    return values;
}

TEST(ShortestNumber, WritesWhatTheStandardLibraryWrites) {
    int differences = 0;
    for (const double v : tableOfDoubles()) {
        const std::string expected = library(v);
        if (shortest(v) == expected) continue;
        ADD_FAILURE() << std::hexfloat << v << ": " << shortest(v) << " instead of " << expected;
        if (++differences == 10) break;
    }
}

} // namespace
} // namespace velmora
