// The undo history's memory: the history keeps to its byte bound by letting
// its oldest steps go (tests/e2e/chart: the states of one measured load share
// one copy of it).

#include "chart/network_history.h"
#include "program/program.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace velmora {
namespace {

// Three loads of a million points are more than the history may hold: the
// oldest steps go (the state before any load, then the first load's) until
// it fits, and the loads still held stay.
TEST(NetworkHistory, TheOldestStepsGoPastTheByteBound) {
    test::ScriptedProgram program;
    clearNetworkHistory();
    constexpr size_t points = 1000000;
    static_assert(3 * points * sizeof(MeasuredPoint) > historyByteLimit);
    static_assert(2 * points * sizeof(MeasuredPoint) < historyByteLimit);
    const auto commitLoad = [&](double s) {
        g.chart.measuredLoad.points.assign(points, MeasuredPoint{100, {s, 0}});
        commitNetworkChange();
    };
    commitLoad(0.1);
    commitLoad(0.2);
    const NetworkHistory& h = g.chart.history;
    EXPECT_EQ(h.undo.size(), 2u); // nothing went yet
    commitLoad(0.3);
    EXPECT_LE(networkHistoryBytes(), historyByteLimit);
    ASSERT_EQ(h.undo.size(), 1u);
    ASSERT_TRUE(h.undo.front().measuredLoad);
    EXPECT_EQ(h.undo.front().measuredLoad->points.front().s.re, 0.2);
    EXPECT_EQ(h.committed.measuredLoad->points.front().s.re, 0.3);
    undoNetworkChange();
    EXPECT_EQ(g.chart.measuredLoad.points.size(), points);
    EXPECT_EQ(g.chart.measuredLoad.points.front().s.re, 0.2);
}

} // namespace
} // namespace velmora
