// The window title's end point: the number forms, f0 as written, and what
// the title says of end points inside, on and beyond the chart's rim and of
// one that is no number, in both languages.

#include "chart/end_point_title.h"
#include "program/program.h"
#include "support/network_fixture.h"
#include "support/scripted.h"
#include "ui/language.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace velmora {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// The form is chosen by the rounded value, not the raw one: 99999.996 is below 100000 but would
// round to 100000.00, so it takes the exponent form, while 99999.99 still fits two decimals. The
// limit holds alike for negative numbers.
TEST(EndPointTitle, NumbersTakeTwoDecimalsUpTo99999AndTheExponentFormBeyond) {
    struct Case {
        double v;
        const char* text;
    };
    const Case cases[] = {
        {49.994, "49.99"},       {0.125, "0.13"}, // the exact binary value, ties away from zero
        {-12.3456, "-12.35"},    {0, "0.00"},
        {-0.004, "0.00"},        {-4e-7, "0.00"}, // no "-0.00"
        {99999.99, "99999.99"},  {-99999.99, "-99999.99"},
        {99999.996, "1.00E+05"}, {-123456, "-1.23E+05"},
        {2.5e123, "2.50E+123"},  {inf, "inf"},
        {-inf, "-inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(titleNumber(c.v), c.text) << c.v;
}

// Unlike titleNumber, no fixed count of decimals: 100 stays bare and 1234.5678 keeps all four, yet
// the rounding error that repeated steps leave in a double must not show.
TEST(EndPointTitle, FrequencyIsTheNumberTextWithALeadingZero) {
    struct Case {
        double fMHz;
        const char* text;
    };
    const Case cases[] = {
        {100, "100"},
        {100.5, "100.5"},
        {100 + 0.1 + 0.1 + 0.1, "100.3"}, // 100.30000000000001 after three steps of 0.1
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {1234.5678, "1234.5678"},
    };
    for (const Case& c : cases) EXPECT_EQ(titleFrequency(c.fMHz), c.text) << c.fMHz;
}

TEST(EndPointTitle, SaysWhereTheEndPointIsInBothLanguages) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        bool started;
        Complex start;
        bool element; // one element whose node is the chart centre
        const char* english;
        const char* italian;
    };
    const Case cases[] = {
        {false, {0, 0}, false, "", ""},
        {true,
         {1.0 / 3, 0},
         false,
         "end R 100.00 X 0.00 ohm, SWR 2.00 at 100.5 MHz",
         "fine R 100.00 X 0.00 ohm, ROS 2.00 a 100.5 MHz"},
        {true,
         {1.0 / 3, 0},
         true,
         "end R 50.00 X 0.00 ohm, SWR 1.00 at 100.5 MHz",
         "fine R 50.00 X 0.00 ohm, ROS 1.00 a 100.5 MHz"},
        {true,
         {0, 1},
         false,
         "end R 0.00 X 50.00 ohm, SWR inf at 100.5 MHz",
         "fine R 0.00 X 50.00 ohm, ROS inf a 100.5 MHz"},
        {true,
         {1, 0},
         false,
         "end R inf X 0.00 ohm, SWR inf at 100.5 MHz", // the open circuit
         "fine R inf X 0.00 ohm, ROS inf a 100.5 MHz"},
        {true,
         {-2, 0},
         false,
         "end R -16.67 X 0.00 ohm, SWR inf at 100.5 MHz",
         "fine R -16.67 X 0.00 ohm, ROS inf a 100.5 MHz"},
        {true,
         {nan, 0},
         false,
         "end point undefined at 100.5 MHz",
         "punto finale indefinito a 100.5 MHz"},
    };
    for (const char* language : {"E", "I"}) {
        for (const Case& c : cases) {
            test::ScriptedProgram program;
            g.ui.language = language;
            loadLanguageTexts();
            g.network.z0Ohm = 50;
            g.network.f0MHz = 100.5;
            if (c.started) test::setStart(c.start);
            if (c.element) {
                test::setElement(1, {'Z', 0, 'S'});
                g.network.nodeTable[1] = {0, 0, 1};
            }
            EXPECT_EQ(endPointTitleDetail(), language[0] == 'E' ? c.english : c.italian)
                << language << " " << c.start.re << " " << c.start.im;
        }
    }
}

// From a 50 ohm load, a series R then a series L of X 50.01 ohm with its Q:
// the whole transducer loss (G_T = 4·50·50 / |100 + Zs|², worked out by
// hand) follows the SWR once the L has a finite Q, and only then; a
// resistance alone leaves the title as an ideal network's.
TEST(EndPointTitle, AddsTheWholeLossOnceAnLOrCHasAFiniteQ) {
    struct Case {
        double r;
        double q;
        const char* english;
        const char* italian;
    };
    const Case cases[] = {
        {0, 0, "end R 50.00 X 50.01 ohm, SWR 2.62 at 100.5 MHz",
         "fine R 50.00 X 50.01 ohm, ROS 2.62 a 100.5 MHz"},
        {5, 0, "end R 55.00 X 50.01 ohm, SWR 2.52 at 100.5 MHz",
         "fine R 55.00 X 50.01 ohm, ROS 2.52 a 100.5 MHz"},
        {0, 10, "end R 55.00 X 50.01 ohm, SWR 2.52 at 100.5 MHz, loss 1.31 dB",
         "fine R 55.00 X 50.01 ohm, ROS 2.52 a 100.5 MHz, perdita 1.31 dB"},
        {5, 10, "end R 60.00 X 50.01 ohm, SWR 2.46 at 100.5 MHz, loss 1.64 dB",
         "fine R 60.00 X 50.01 ohm, ROS 2.46 a 100.5 MHz, perdita 1.64 dB"},
        {5, 0.5, "end R 155.02 X 50.01 ohm, SWR 3.46 at 100.5 MHz, loss 6.49 dB",
         "fine R 155.02 X 50.01 ohm, ROS 3.46 a 100.5 MHz, perdita 6.49 dB"},
    };
    for (const char* language : {"E", "I"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << language << " R " << c.r << " Q " << c.q);
            test::ScriptedProgram program;
            g.ui.language = language;
            loadLanguageTexts();
            test::blankChart(50, 100.5, 10);
            test::setStart({0, 0});
            test::setElement(1, {'Z', c.r, 'S', 0});
            test::setElement(2, {'L', 0.0792, 'S'});
            g.network.elementTable[2][field::spare3] = c.q;
            test::evaluateFrom(1);
            EXPECT_EQ(endPointTitleDetail(), language[0] == 'E' ? c.english : c.italian);
        }
    }
}

} // namespace
} // namespace velmora
