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

} // namespace
} // namespace velmora
