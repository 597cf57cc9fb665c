// The ladder topologies: their counts for 1 to 8 elements against a
// recurrence of the test's own, no two alike as networks, the notation, and
// the element rows whose values give the reactances asked when the program
// evaluates them.

#include "matching/ladder_topologies.h"
#include "network/conversions.h"
#include "network/network_state.h"
#include "support/network_fixture.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velmora {
namespace {

// Ladders of exactly n elements with a given connection at the load: the
// block at the load is an L or a C (then any ladder of n - 1 beginning with
// the other connection) or an L with a C (then n - 2).
long long ladders(int n) {
    if (n < 0) return 0;
    if (n == 0) return 1;
    return 2 * ladders(n - 1) + ladders(n - 2);
}

TEST(LadderTopologies, CountsForOneToEightElements) {
    EXPECT_EQ(ladderTopologies(4).size(), 96u);
    EXPECT_EQ(ladderTopologies(5).size(), 236u);
    long long expected = 0;
    for (int n = 1; n <= 8; ++n) {
        expected += 2 * ladders(n);
        const std::vector<LadderTopology> all = ladderTopologies(n);
        EXPECT_EQ(static_cast<long long>(all.size()), expected) << n;
        // By element count, each at most n.
        for (size_t i = 0; i < all.size(); ++i) {
            EXPECT_LE(all[i].elementCount, n);
            if (i > 0) {
                EXPECT_LE(all[i - 1].elementCount, all[i].elementCount);
            }
        }
    }
    EXPECT_EQ(ladderTopologies(12).size(), ladderTopologies(8).size());
    EXPECT_TRUE(ladderTopologies(0).empty());
    EXPECT_TRUE(ladderTopologies(-3).empty());
}

// The network a topology stands for, from its element rows: the runs of
// elements of one connection from the load (two elements in a row of one
// connection are one series or one shunt branch, in either order), each as
// the set of its kinds. Two topologies alike as networks have one key.
std::vector<std::pair<char, std::multiset<char>>> networkKey(const LadderRows& rows) {
    std::vector<std::pair<char, std::multiset<char>>> key;
    for (int k = 0; k < rows.count; ++k) {
        const LadderRow& r = rows.rows[static_cast<size_t>(k)];
        if (key.empty() || key.back().first != r.connection) key.push_back({r.connection, {}});
        key.back().second.insert(r.kind);
    }
    return key;
}

TEST(LadderTopologies, NoTwoAreTheSameNetwork) {
    std::set<std::vector<std::pair<char, std::multiset<char>>>> keys;
    std::set<std::string> notations;
    for (const LadderTopology& t : ladderTopologies(8)) {
        const std::vector<double> ones(static_cast<size_t>(t.elementCount), 1.0);
        const std::optional<LadderRows> rows = ladderRows(t, ones, 100);
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->count, t.elementCount);
        const auto key = networkKey(*rows);
        // Every run is one block: a series or shunt L, C, or L with C.
        EXPECT_EQ(static_cast<int>(key.size()), t.blockCount) << ladderNotation(t);
        for (const auto& [connection, kinds] : key) {
            EXPECT_LE(kinds.count(kindInductor), 1u) << ladderNotation(t);
            EXPECT_LE(kinds.count(kindCapacitor), 1u) << ladderNotation(t);
        }
        EXPECT_TRUE(keys.insert(key).second) << ladderNotation(t);
        EXPECT_TRUE(notations.insert(ladderNotation(t)).second) << ladderNotation(t);
    }
}

TEST(LadderTopologies, Notation) {
    const std::vector<LadderTopology> all = ladderTopologies(3);
    std::vector<std::string> first;
    for (size_t i = 0; i < 4; ++i) first.push_back(ladderNotation(all[i]));
    EXPECT_EQ(first, (std::vector<std::string>{"sL", "sC", "pL", "pC"}));
    std::set<std::string> shown;
    for (const LadderTopology& t : all) shown.insert(ladderNotation(t));
    for (const char* n : {"sL·sC | pC", "pL·pC | sL", "sC | pL | sC", "pL·pC", "sL | pL·pC"})
        EXPECT_EQ(shown.count(n), 1u) << n;
}

// Each element alone, its value from a reactance of 37 ohm at 100 MHz, on a
// 50 ohm load evaluated by the program: the series elements add ±j37 ohm,
// the shunt ones ∓j/37 S. An L with a C of the same reactance resonates at
// f0: in series it adds no reactance, in shunt (a tank) no susceptance.
TEST(LadderTopologies, RowsGiveTheReactancesAtF0) {
    test::ScriptedProgram program;
    const std::vector<LadderTopology> all = ladderTopologies(2);
    const std::map<std::string, std::complex<double>> expected{
        {"sL", {50, 37}},
        {"sC", {50, -37}},
        {"pL", 1.0 / std::complex<double>(1.0 / 50, -1.0 / 37)},
        {"pC", 1.0 / std::complex<double>(1.0 / 50, 1.0 / 37)},
        {"sL·sC", {50, 0}},
        {"pL·pC", {50, 0}},
    };
    for (const LadderTopology& t : all) {
        const auto found = expected.find(ladderNotation(t));
        if (found == expected.end()) continue;
        SCOPED_TRACE(found->first);
        const std::vector<double> x(static_cast<size_t>(t.elementCount), 37.0);
        const std::optional<LadderRows> rows = ladderRows(t, x, 100);
        ASSERT_TRUE(rows);
        test::blankChart(50, 100, 20);
        test::setStart(impedanceToGamma({1, 0}));
        for (int k = 0; k < rows->count; ++k) {
            const LadderRow& r = rows->rows[static_cast<size_t>(k)];
            test::setElement(k + 1, {r.kind, r.value, r.connection});
        }
        test::evaluateFrom(1);
        const Complex z = gammaToImpedance(test::nodeGamma(rows->count));
        EXPECT_NEAR(z.re * 50, found->second.real(), 1e-4);
        EXPECT_NEAR(z.im * 50, found->second.imag(), 1e-4);
    }
    const LadderTopology series = all[0];
    EXPECT_NEAR(ladderRows(series, std::vector<double>{50.0}, 100)->rows[0].value,
                50 / (2 * 3.1415927 * 100), 1e-15);
}

TEST(LadderTopologies, RowsRefuseWhatIsNoReactance) {
    const LadderTopology t = ladderTopologies(2).back(); // pL·pC
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(ladderRows(t, std::vector<double>{10.0, 20.0}, 100));
    EXPECT_FALSE(ladderRows(t, std::vector<double>{10.0}, 100));
    EXPECT_FALSE(ladderRows(t, std::vector<double>{10.0, 20.0, 30.0}, 100));
    for (const double bad : {0.0, -1.0, nan, inf}) {
        EXPECT_FALSE(ladderRows(t, std::vector<double>{10.0, bad}, 100)) << bad;
        EXPECT_FALSE(ladderRows(t, std::vector<double>{10.0, 20.0}, bad)) << bad;
    }
}

} // namespace
} // namespace velmora
