// Key scripts: keys, bursts, idle polls and usage errors.

#include "platform/headless/key_script.h"
#include "platform/program_reset.h"
#include "program/program.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace velmora {
namespace {

// The events of a script written as one letter each: k key, f function key,
// p pointer, i idle.
std::string shape(const std::vector<ScriptEvent>& events) {
    std::string s;
    for (const ScriptEvent& e : events)
        for (long i = 0; i < e.count; ++i)
            s += e.kind == ScriptEvent::Kind::key           ? 'k'
                 : e.kind == ScriptEvent::Kind::functionKey ? 'f'
                 : e.kind == ScriptEvent::Kind::pointer     ? 'p'
                                                            : 'i';
    return s;
}

std::vector<ScriptEvent> parsed(const std::string& script) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(parseKeyScript(script, events, error)) << script << ": " << error;
    return events;
}

TEST(KeyScript, ShapesOfScripts) {
    struct Case {
        const char* script;
        const char* shape;
    };
    const Case cases[] = {
        {"", ""},
        {"a", "k"},
        {"ab c", "kikikik"},
        {"{Enter}{F4}", "kif"},
        {"{A*3}", "kkk"},
        {"x{A*2}y", "kikkik"},
        {"a{Idle 3}b", "kiiik"},
        {"a{Idle 0}b", "kik"},
        {"{Idle 2}", "ii"},
        {"{F10}{F1}", "fif"},
        {"{F11}{F12*2}", "fiff"},
        {"a{Click 1 2}{WheelUp 3 4}", "kipip"},
        {"{Drag 1 2 3 4}{Idle 2}b", "piik"},
    };
    for (const Case& c : cases) EXPECT_EQ(shape(parsed(c.script)), c.shape) << c.script;
}

TEST(KeyScript, KeyTexts) {
    struct Case {
        const char* script;
        std::string keyText;
    };
    const Case cases[] = {
        {"{Enter}", "\r"},      {"{Esc}", "\x1b"},
        {"{Tab}", "\t"},        {"{Backspace}", "\b"},
        {"{Up}", {'\0', 72}},   {"{Down}", {'\0', 80}},
        {"{Left}", {'\0', 75}}, {"{Right}", {'\0', 77}},
        {"{Home}", {'\0', 71}}, {"{End}", {'\0', 79}},
        {"{PgUp}", {'\0', 73}}, {"{PgDn}", {'\0', 81}},
        {"{Ins}", {'\0', 82}},  {"{Del}", {'\0', 83}},
        {"{Ctrl-A}", "\x01"},   {"{Ctrl-P}", "\x10"},
        {"{Ctrl-Z}", "\x1a"},   {"{{}", "{"},
        {"{}}", "}"},           {" ", " "},
        {"\xC3\xA0", "\x85"}, // à is code 133 of the code page
    };
    for (const Case& c : cases) {
        const auto events = parsed(c.script);
        ASSERT_EQ(events.size(), 1u) << c.script;
        EXPECT_EQ(events[0].keyText, c.keyText) << c.script;
    }
    EXPECT_EQ(parsed("{F7}")[0].functionKey, 7);
    EXPECT_EQ(parsed("{f12}")[0].functionKey, 12);
}

// Each pointer token is one event of the script, delivered at one poll; a
// click presses and lets go at its pixel, a drag presses at the first and
// moves to the second, where it lets go.
TEST(KeyScript, PointerTokens) {
    using K = PointerKind;
    struct Case {
        const char* script;
        std::vector<PointerEvent> events;
    };
    const Case cases[] = {
        {"{Click 0 349}", {{K::press, 0, 349, 0, 0}, {K::release, 0, 349, 0, 0}}},
        {"{drag 639 0  10 20}",
         {{K::press, 639, 0, 0, 0}, {K::motion, 10, 20, 0, 0}, {K::release, 10, 20, 0, 0}}},
        {"{WheelUp 5 6}", {{K::wheelUp, 5, 6, 0, 0}}},
        {"{WheelDown 5 6}", {{K::wheelDown, 5, 6, 0, 0}}},
        {"{ShiftWheelUp 5 6}", {{K::wheelUp, 5, 6, 1, 0}}},
        {"{ShiftWheelDown 5 6}", {{K::wheelDown, 5, 6, 1, 0}}},
    };
    for (const Case& c : cases) {
        const auto events = parsed(c.script);
        ASSERT_EQ(events.size(), 1u) << c.script;
        ASSERT_EQ(events[0].pointer.size(), c.events.size()) << c.script;
        for (size_t i = 0; i < c.events.size(); ++i) {
            const PointerEvent& got = events[0].pointer[i];
            const PointerEvent& want = c.events[i];
            EXPECT_EQ(got.kind, want.kind) << c.script << " #" << i;
            EXPECT_EQ(got.x, want.x) << c.script << " #" << i;
            EXPECT_EQ(got.y, want.y) << c.script << " #" << i;
            EXPECT_EQ(got.shift, want.shift) << c.script << " #" << i;
        }
    }
}

TEST(KeyScript, UnknownTokensAreNamedInTheError) {
    for (const std::string script :
         {"{Foo}", "ab{F13}", "{F0}", "{Enter*x}", "{Idle -1}", "{Ctrl-1}", "{Enter",
          // pointer tokens with pixels off the screen, missing, extra or no numbers
          "{Click 640 0}", "{Click 0 350}", "{Click -1 5}", "{Click 5}", "{Click}", "{Click 1 2 3}",
          "{Drag 1 2 3}", "{WheelUp x 5}", "{WheelDown 1.5 2}", "{ShiftWheelUp 1 2*3}",
          "{Click1 2}"}) {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_FALSE(parseKeyScript(script, events, error)) << script;
        const std::string token = script.substr(script.find('{'));
        EXPECT_NE(error.find(token.substr(0, token.find('}'))), std::string::npos)
            << script << " -> " << error;
    }
}

// F11 and F12 are handed to the host: neither joins the key queue nor the
// trap of F1..F10.
TEST(KeyScript, F11AndF12GoToTheHostAndNeverToTheKeyboard) {
    resetProgram(nullptr);
    ScriptFeeder feeder("{F11}{F12}{F3}");
    const HostKey expected[] = {HostKey::f11,  HostKey::none, HostKey::f12,
                                HostKey::none, HostKey::none, HostKey::none};
    for (HostKey key : expected) EXPECT_EQ(feeder.deliverOne(), key);
    EXPECT_TRUE(feeder.finished());
    EXPECT_EQ(g.platform.keyboard.queueLength, 0);
    const std::array<int16_t, functionKeyCount> onlyF3{0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(g.platform.keyboard.pending, onlyF3);
}

} // namespace
} // namespace velmora
