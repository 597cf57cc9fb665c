// The export writers' refusals: a value with no finite file text leaves the
// old file as it was and says why.

#include "output/spice_netlist.h"
#include "output/two_port_touchstone.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace velmora {
namespace {

TEST(ExportWriters, ATwoPortWithoutFiniteSParametersKeepsTheOldFile) {
    test::ScratchFolder folder;
    folder.write("1.s2p", "old");
    // A + B + C + D = 0: no S-parameters.
    const std::array points{TwoPortPoint{100, {{1, 0}, {-1, 0}, {0, 0}, {0, 0}}}};
    const TouchstoneWriting written = writeTwoPortTouchstone("1.s2p", points, 50);
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.errorText, "an S-parameter is not a finite number");
    EXPECT_EQ(folder.read("1.s2p"), "old");
    const std::array twice{TwoPortPoint{100, {}}, TwoPortPoint{100, {}}};
    EXPECT_FALSE(writeTwoPortTouchstone("1.s2p", twice, 50).ok);
    EXPECT_EQ(folder.read("1.s2p"), "old");
}

TEST(ExportWriters, ANetlistWithoutFinitePartsIsRefused) {
    SpiceDeck deck;
    deck.z0Ohm = 50;
    deck.f0MHz = 100;
    deck.pi = 3.1415927;
    deck.lightSpeed = 299.792;
    deck.lowMHz = 90;
    deck.highMHz = 110;
    deck.points = 101;
    ElementParts stub;
    stub.value = 0.1;
    stub.impedanceParam = 60;
    stub.connection = '3';
    deck.elements = {{'T', stub}};
    stub.velocityFactor = 0.8;
    EXPECT_FALSE(spiceNetlist(deck).text); // no velocity factor: an infinite delay
    deck.elements = {{'T', stub}};
    const SpiceNetlist good = spiceNetlist(deck);
    ASSERT_TRUE(good.text);
    EXPECT_NE(good.text->find("T1 src 0 e1 0 Z0=60 TD="), std::string::npos);
    deck.highMHz = 80;
    EXPECT_EQ(spiceNetlist(deck).refusal, "the band is not a positive range");
}

} // namespace
} // namespace velmora
