// The band optimiser's quality: on each case of the fixture (three loads —
// a 12 - j30 ohm antenna, a measured series RLC, 5 ohm with 20 pF in
// parallel — with two topologies each) the worst SWR it reaches is within
// 1 % of the best that an independent global search found for the same
// topology, band and bounds (fixtures/band_fixture.py wrote the cases).

#include "e2e/matching/optimise_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace velmora {
namespace {

using nlohmann::json;

std::string typed(const json& v) {
    return test::shortest(v.get<double>());
}

std::string startKeys(const json& load) {
    const std::string form = load["form"];
    if (form == "fixed") return "II" + typed(load["r"]) + "{Enter}X" + typed(load["x"]) + "{Enter}";
    if (form == "parallelC")
        return "IA" + typed(load["g"]) + "{Enter}C" + typed(load["c_pF"]) + "{Enter}";
    return "{Ctrl-T}1{Enter}"; // the measured load, copied in as 1.s1p
}

std::string elementKeys(const json& e) {
    const std::string kind = e["kind"];
    const std::string connection = e["connection"];
    std::string keys = "{F8}" + kind + typed(e["value"]) + "{Enter}";
    if (kind == "T")
        keys +=
            typed(e["zl"]) + "{Enter}" + typed(e["vf"]) + "{Enter}" + typed(e["loss"]) + "{Enter}";
    return keys + connection;
}

std::string caseKeys(const json& c) {
    std::string keys = " " + typed(c["z0"]) + "{Enter}" + typed(c["f0"]) + "{Enter}";
    keys += startKeys(c["load"]);
    for (const json& e : c["elements"]) keys += elementKeys(e);
    return keys + "{Ctrl-O}" + typed(c["band"][0]) + "{Enter}" + typed(c["band"][1]) + "{Enter}x";
}

TEST(OptimiseQuality, WithinOnePercentOfTheGlobalSearch) {
    std::ifstream in(test::fixtureFolder / "band_cases.json");
    ASSERT_TRUE(in.good());
    const json fixture = json::parse(in);
    ASSERT_EQ(fixture["cases"].size(), 6u);
    for (const json& c : fixture["cases"]) {
        const std::string name = c["name"];
        const test::OptimiseRun run =
            test::runOptimiser(caseKeys(c), {test::fixtureFolder / "rlc_load.s1p"});
        ASSERT_EQ(run.optimisations.size(), 1u) << name;
        const json& o = run.optimisations[0];
        ASSERT_EQ(o["elements"].size(), c["elements"].size()) << name;
        const double reached = o["after"]["worstSwr"].get<double>();
        const double best = c["bestWorstSwr"].get<double>();
        EXPECT_LE(reached, best * 1.01) << name;
        // Every value stayed between a tenth and ten times its start value.
        for (const json& e : o["elements"]) {
            const double ratio = e["after"].get<double>() / e["before"].get<double>();
            EXPECT_TRUE(ratio >= 0.1 * (1 - 1e-12) && ratio <= 10 * (1 + 1e-12)) << name;
        }
    }
}

} // namespace
} // namespace velmora
