// The undo history's memory through the whole program: the states that hold
// the same measured load share one copy of it, however the loads follow one
// another.

#include "chart/network_history.h"
#include "program/program.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Every state the history holds.
std::vector<const NetworkSnapshot*> heldStates() {
    const NetworkHistory& h = g.chart.history;
    std::vector<const NetworkSnapshot*> states{&h.committed};
    for (const NetworkSnapshot& s : h.undo) states.push_back(&s);
    for (const NetworkSnapshot& s : h.redo) states.push_back(&s);
    return states;
}

// A one-port file of `points` frequencies from 1 MHz in steps of 1 kHz, S
// slowly turning; `phase` tells two files apart.
void writeMeasurement(const std::string& name, int points, double phase) {
    std::ofstream out(name);
    out << "# MHz S RI R 50\n";
    for (int i = 0; i < points; ++i)
        out << 1 + i * 0.001 << ' ' << 0.5 * std::cos(phase + i * 1e-4) << ' '
            << 0.5 * std::sin(phase + i * 1e-4) << '\n';
}

TEST(NetworkHistory, StatesOfTheSameMeasuredLoadShareOneCopy) {
    constexpr int points = 20000;
    test::ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    writeMeasurement("1.s1p", points, 0);
    writeMeasurement("2.s1p", points, 1);
    std::string keys = " 50{Enter}100{Enter}";
    for (int i = 0; i < 4; ++i) keys += "{Ctrl-T}1{Enter}{Ctrl-T}2{Enter}";
    keys += "{Ctrl-Z}{Ctrl-Z}{Ctrl-Z}"; // some steps to redo as well
    const test::RunResult run = test::runHeadless(keys, {"--idle-polls", "5"});
    ASSERT_EQ(run.status, 0);

    std::set<const MeasuredLoad*> loads;
    int withLoad = 0;
    for (const NetworkSnapshot* s : heldStates()) {
        if (!s->measuredLoad) continue;
        ++withLoad;
        loads.insert(s->measuredLoad.get());
    }
    EXPECT_EQ(withLoad, 8); // four of each file, undone or not
    ASSERT_EQ(loads.size(), 2u);
    for (const MeasuredLoad* load : loads) EXPECT_EQ(load->points.size(), size_t{points});
    // Two copies and the states: well under three loads' worth.
    const size_t loadBytes = points * sizeof(MeasuredPoint);
    EXPECT_GE(networkHistoryBytes(), 2 * loadBytes);
    EXPECT_LT(networkHistoryBytes(), 3 * loadBytes);
}

} // namespace
} // namespace velmora
