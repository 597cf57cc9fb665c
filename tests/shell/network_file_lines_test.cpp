// The network file text of a state: refused as a whole when any number it
// would write is no finite number, since NAN and INF read back as other
// values.

#include "platform/program_reset.h"
#include "program/program.h"
#include "shell/network_file_lines.h"
#include "support/network_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace velmora {
namespace {

// Every number line a distinct finite value, so that each one is written as
// it stands (a start point as a file gave it writes its link item too).
void numberedState() {
    resetProgram(nullptr);
    g.output.signature = "R.Velmora";
    test::setElement(1, {'L', 0.05, 'S'});
    g.network.elementCount = 1;
    g.chart.startFromFile = 1;
    double v = 0.25;
    for (const NetworkFileLine& line : networkFileLayout())
        if (line.number != nullptr) *line.number = (v += 1);
    g.chart.start.startMode = 0;
}

TEST(NetworkFileText, ANumberItemThatIsNoFiniteNumberRefusesTheWholeText) {
    numberedState();
    const std::optional<std::string> whole = networkFileText();
    ASSERT_TRUE(whole.has_value());
    EXPECT_NE(whole->find("\r\n 2.25 \r\n"), std::string::npos) << *whole; // line 2, f0

    const NetworkFileLayout lines = networkFileLayout();
    for (size_t i = 0; i < lines.size(); ++i) {
        double* item = lines[i].number;
        if (item == nullptr) continue;
        for (const double poked :
             {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
              -std::numeric_limits<double>::infinity()}) {
            SCOPED_TRACE("line " + std::to_string(i + 1) + " " + std::to_string(poked));
            const double kept = *item;
            *item = poked;
            EXPECT_FALSE(networkFileText().has_value());
            *item = kept;
        }
    }
    EXPECT_EQ(networkFileText(), whole); // the state itself is untouched
}

// The largest finite numbers are numbers like any other.
TEST(NetworkFileText, TheFarEndsOfTheFiniteRangeAreWritten) {
    numberedState();
    g.network.f0MHz = std::numeric_limits<double>::max();
    g.network.z0Ohm = -std::numeric_limits<double>::max();
    g.network.elementTable[10][field::spare5] = std::numeric_limits<double>::denorm_min();
    const std::optional<std::string> text = networkFileText();
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("\r\n 1.797693134862316E+308 \r\n-1.797693134862316E+308 \r\n"),
              std::string::npos)
        << *text;
}

} // namespace
} // namespace velmora
