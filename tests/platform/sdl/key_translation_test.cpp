// The window host's key translation, fed SDL events made by hand: no window,
// no SDL started, and the clock is whatever time the test hands in.

#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "platform/program_reset.h"
#include "platform/sdl/key_translation.h"
#include "program/program.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {
namespace {

// An extended key's text: code 0, then the PC scan code.
std::string scan(int code) {
    return std::string{'\0', static_cast<char>(code)};
}

SDL_KeyboardEvent keyEvent(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod,
                           Uint8 repeat) {
    SDL_KeyboardEvent e{};
    e.type = type;
    e.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.repeat = repeat;
    e.keysym.scancode = scancode;
    e.keysym.sym = sym;
    e.keysym.mod = mod;
    return e;
}

SDL_KeyboardEvent keyDown(SDL_Scancode scancode, SDL_Keycode sym = SDLK_UNKNOWN,
                          Uint16 mod = KMOD_NONE) {
    return keyEvent(SDL_KEYDOWN, scancode, sym, mod, 0);
}

// The key-down events SDL sends itself while a key is held.
SDL_KeyboardEvent sdlRepeat(SDL_Scancode scancode, SDL_Keycode sym = SDLK_UNKNOWN) {
    return keyEvent(SDL_KEYDOWN, scancode, sym, KMOD_NONE, 1);
}

SDL_KeyboardEvent keyUp(SDL_Scancode scancode) {
    return keyEvent(SDL_KEYUP, scancode, SDLK_UNKNOWN, KMOD_NONE, 0);
}

SDL_TextInputEvent textEvent(std::string_view utf8) {
    SDL_TextInputEvent e{};
    e.type = SDL_TEXTINPUT;
    const size_t n = std::min(utf8.size(), sizeof e.text - 1);
    std::copy_n(utf8.begin(), n, e.text);
    return e;
}

class KeyTranslation : public testing::Test {
  protected:
    void SetUp() override { resetProgram(nullptr); }

    // A key-down and the text event SDL sends after it (nullptr: none).
    void press(const SDL_KeyboardEvent& down, const char* text, double nowMs) {
        keys.keyDown(down, nowMs);
        if (text) keys.textInput(textEvent(text));
    }
    // The key texts typed so far, as polls take them: handed over and taken
    // until nothing more comes (function keys pressed on the way stay
    // pending).
    std::vector<std::string> queued() {
        std::vector<std::string> keyTexts;
        for (;;) {
            keys.handOver();
            if (keyQueueEmpty() && !keys.holdingTyped()) return keyTexts;
            while (!keyQueueEmpty()) keyTexts.push_back(pollKey());
        }
    }
    static bool anyFunctionKeyPending() {
        const auto& pending = g.platform.keyboard.pending;
        return std::any_of(pending.begin(), pending.end(), [](int16_t p) { return p != 0; });
    }

    KeyTranslator keys;
};

// ---------------------------------------------------------------- one press

struct PressCase {
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint16 mod;
    const char* text; // the text event after the key-down; nullptr: none
    std::vector<std::string> queued;
};

class KeyPress : public KeyTranslation, public testing::WithParamInterface<PressCase> {};

TEST_P(KeyPress, QueuesItsKeyTexts) {
    const PressCase& c = GetParam();
    press(keyDown(c.scancode, c.sym, c.mod), c.text, 0);
    keys.keyUp(keyUp(c.scancode));
    EXPECT_EQ(queued(), c.queued);
    EXPECT_FALSE(anyFunctionKeyPending());
}

const PressCase pressCases[] = {
    // Characters come from the text event, with the layout and shift applied.
    {"Letter", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, "a", {"a"}},
    {"ShiftedLetter", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, "A", {"A"}},
    {"ShiftedDigitOfAnotherLayout", SDL_SCANCODE_2, SDLK_2, KMOD_LSHIFT, "\"", {"\""}},
    {"TwoByteCharacterInCodePage", SDL_SCANCODE_E, SDLK_e, KMOD_RALT, "\u00e9", {"\x82"}},
    {"ThreeByteCharacterInCodePage", SDL_SCANCODE_P, SDLK_p, KMOD_RALT, "\u20a7", {"\x9e"}},
    {"CharacterNotInCodePage", SDL_SCANCODE_E, SDLK_e, KMOD_RALT, "\u20ac", {}},
    {"CodePageGraphicOfAControlCode", SDL_SCANCODE_S, SDLK_s, KMOD_RALT, "\u263a", {}},
    {"TextSkipsUnmapped", SDL_SCANCODE_X, SDLK_x, KMOD_NONE, "\u00e9\u20acx", {"\x82", "x"}},
    {"BrokenUtf8EndsTheText", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, "a\xff!", {"a"}},
    // Keys with a control code of their own.
    {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, nullptr, {"\r"}},
    {"KeypadEnter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, nullptr, {"\r"}},
    {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, nullptr, {"\b"}},
    {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, nullptr, {"\t"}},
    {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, nullptr, {"\x1b"}},
    // Ctrl letters follow the layout's letter; their text is swallowed.
    {"CtrlLetter", SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, "c", {"\x03"}},
    {"CtrlLetterOfTheLayout", SDL_SCANCODE_Q, SDLK_a, KMOD_RCTRL, "a", {"\x01"}},
    {"CtrlWithoutALetter", SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL, "1", {}},
    {"CtrlAltTypesItsText", SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_LALT, "@", {"@"}},
    // The cursor block, and the keypad with Num Lock off.
    {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, nullptr, {scan(72)}},
    {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NUM, nullptr, {scan(77)}},
    {"Home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, nullptr, {scan(71)}},
    {"PageDown", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, nullptr, {scan(81)}},
    {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, nullptr, {scan(83)}},
    {"KeypadLeftSwallowsItsDigit", SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NONE, "4", {scan(75)}},
    {"KeypadEnd", SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NONE, nullptr, {scan(79)}},
    {"KeypadDelete", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE, nullptr, {scan(83)}},
    {"KeypadMiddleDoesNothing", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, "5", {}},
    {"KeypadDigitWithNumLock", SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM, "4", {"4"}},
    // No key of the program.
    {"F11", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, nullptr, {}},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyPress, testing::ValuesIn(pressCases),
                         [](const testing::TestParamInfo<PressCase>& param) {
                             return std::string(param.param.name);
                         });

// ---------------------------------------------------------------- function keys

TEST_F(KeyTranslation, FunctionKeysGoToTheTrapAndNeverToTheQueue) {
    const auto& pending = g.platform.keyboard.pending;
    for (int n = 1; n <= 10; ++n) {
        const auto scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + n - 1);
        press(keyDown(scancode), nullptr, 0);
        keys.keyUp(keyUp(scancode));
        keys.handOver();
        for (size_t i = 0; i < pending.size(); ++i)
            EXPECT_EQ(pending[i], i < static_cast<size_t>(n) ? 1 : 0) << "after F" << n;
    }
    EXPECT_TRUE(queued().empty());
}

TEST_F(KeyTranslation, F12IsForTheHostOncePerPress) {
    EXPECT_EQ(keys.keyDown(keyDown(SDL_SCANCODE_F12, SDLK_F12), 0), HostKey::f12);
    EXPECT_EQ(keys.keyDown(sdlRepeat(SDL_SCANCODE_F12, SDLK_F12), 500), HostKey::none);
    keys.keyUp(keyUp(SDL_SCANCODE_F12));
    EXPECT_EQ(keys.keyDown(keyDown(SDL_SCANCODE_F12, SDLK_F12), 600), HostKey::f12);
    EXPECT_EQ(keys.keyDown(keyDown(SDL_SCANCODE_F11, SDLK_F11), 700), HostKey::none);
    EXPECT_TRUE(queued().empty());
    EXPECT_FALSE(anyFunctionKeyPending());
}

TEST_F(KeyTranslation, F12SwallowsTheTextAfterIt) {
    press(keyDown(SDL_SCANCODE_F12, SDLK_F12), "x", 0);
    press(keyDown(SDL_SCANCODE_Y, SDLK_y), "y", 10);
    EXPECT_EQ(queued(), std::vector<std::string>{"y"});
}

// ---------------------------------------------------------------- the host's own repeat

constexpr double t0 = 1000; // when the held key goes down

// A typematic code and the repeats a second the PC keyboard makes with it.
struct RateCase {
    int16_t code;
    double perSecond;
};

class OwnRepeat : public KeyTranslation, public testing::WithParamInterface<RateCase> {};

// Checked a millisecond either side of each expected repeat.
TEST_P(OwnRepeat, FirstAfterTheDelayThenAtTheRate) {
    const double period = 1000.0 / GetParam().perSecond;
    keys.setRepeatCode(GetParam().code, 0);
    press(keyDown(SDL_SCANCODE_X, SDLK_x), "x", t0);
    EXPECT_EQ(queued().size(), 1u);
    const double firstRepeat = t0 + 250;
    for (int n = 0; n < 3; ++n) {
        const double due = firstRepeat + n * period;
        keys.produceRepeats(due - 1);
        EXPECT_TRUE(queued().empty()) << "before repeat " << n;
        keys.produceRepeats(due + 1);
        EXPECT_EQ(queued(), std::vector<std::string>{"x"}) << "repeat " << n;
    }
    keys.keyUp(keyUp(SDL_SCANCODE_X));
    keys.produceRepeats(firstRepeat + 10 * period);
    EXPECT_TRUE(queued().empty());
}

INSTANTIATE_TEST_SUITE_P(Rates, OwnRepeat,
                         testing::Values(RateCase{0, 30}, RateCase{4, 20}, RateCase{12, 10},
                                         RateCase{20, 5}, RateCase{31, 2}),
                         [](const testing::TestParamInfo<RateCase>& param) {
                             return "Code" + std::to_string(param.param.code);
                         });

TEST_F(KeyTranslation, OwnRepeatIgnoresSdlsRepeats) {
    keys.setRepeatCode(0, 0);
    press(keyDown(SDL_SCANCODE_X, SDLK_x), "x", t0);
    press(sdlRepeat(SDL_SCANCODE_X, SDLK_x), "x", t0 + 200);
    EXPECT_EQ(queued(), std::vector<std::string>{"x"});
    keys.produceRepeats(t0 + 251);
    EXPECT_EQ(queued(), std::vector<std::string>{"x"});
}

TEST_F(KeyTranslation, RepeatCode32LeavesTheRepeatToSdl) {
    keys.setRepeatCode(0, 0);
    keys.setRepeatCode(32, 0);
    press(keyDown(SDL_SCANCODE_X, SDLK_x), "x", t0);
    EXPECT_EQ(queued(), std::vector<std::string>{"x"});
    keys.produceRepeats(t0 + 1000);
    EXPECT_TRUE(queued().empty());
    press(sdlRepeat(SDL_SCANCODE_X, SDLK_x), "x", t0 + 1100);
    EXPECT_EQ(queued(), std::vector<std::string>{"x"});
    press(sdlRepeat(SDL_SCANCODE_UP, SDLK_UP), nullptr, t0 + 1200);
    EXPECT_EQ(queued(), std::vector<std::string>{scan(72)});
}

// A key whose text comes with its key-down repeats that; a typed character
// repeats as typed.
TEST_F(KeyTranslation, RepeatsWhatThePressDelivered) {
    keys.setRepeatCode(0, 0);
    press(keyDown(SDL_SCANCODE_UP, SDLK_UP), nullptr, t0);
    EXPECT_EQ(queued(), std::vector<std::string>{scan(72)});
    keys.produceRepeats(t0 + 251);
    EXPECT_EQ(queued(), std::vector<std::string>{scan(72)});
    keys.keyUp(keyUp(SDL_SCANCODE_UP));
    press(keyDown(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), "A", t0 + 300);
    EXPECT_EQ(queued(), std::vector<std::string>{"A"});
    keys.produceRepeats(t0 + 551);
    EXPECT_EQ(queued(), std::vector<std::string>{"A"});
}

TEST_F(KeyTranslation, AHeldFunctionKeyRepeatsIntoTheTrap) {
    auto& pending = g.platform.keyboard.pending;
    keys.setRepeatCode(0, 0);
    press(keyDown(SDL_SCANCODE_F4, SDLK_F4), nullptr, t0);
    keys.handOver();
    ASSERT_EQ(pending[3], 1);
    pending[3] = 0; // served
    keys.produceRepeats(t0 + 251);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(pending[3], 1);
}

// A modifier pressed or let go while a key is held keeps its repeat going; a
// new key takes over with a delay of its own, and the old key's release no
// longer stops anything.
TEST_F(KeyTranslation, ANewKeyTakesOverTheRepeatButAModifierDoesNot) {
    keys.setRepeatCode(0, 0);
    press(keyDown(SDL_SCANCODE_X, SDLK_x), "x", t0);
    press(keyDown(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), nullptr, t0 + 100);
    keys.keyUp(keyUp(SDL_SCANCODE_LSHIFT));
    EXPECT_EQ(queued(), std::vector<std::string>{"x"});
    keys.produceRepeats(t0 + 251);
    EXPECT_EQ(queued(), std::vector<std::string>{"x"});
    press(keyDown(SDL_SCANCODE_Y, SDLK_y), "y", t0 + 260);
    keys.keyUp(keyUp(SDL_SCANCODE_X));
    keys.produceRepeats(t0 + 509);
    EXPECT_EQ(queued(), std::vector<std::string>{"y"});
    keys.produceRepeats(t0 + 511);
    EXPECT_EQ(queued(), std::vector<std::string>{"y"});
}

TEST_F(KeyTranslation, F12EndsTheRepeatOfTheKeyHeldBeforeIt) {
    keys.setRepeatCode(0, 0);
    press(keyDown(SDL_SCANCODE_X, SDLK_x), "x", t0);
    keys.keyDown(keyDown(SDL_SCANCODE_F12, SDLK_F12), t0 + 100);
    keys.produceRepeats(t0 + 1000);
    EXPECT_EQ(queued(), std::vector<std::string>{"x"});
}

TEST_F(KeyTranslation, LosingTheKeyboardEndsTheRepeat) {
    keys.setRepeatCode(0, 0);
    press(keyDown(SDL_SCANCODE_X, SDLK_x), "x", t0);
    keys.forgetHeldKey();
    keys.produceRepeats(t0 + 1000);
    EXPECT_EQ(queued(), std::vector<std::string>{"x"});
}

// A program busy for long finds one repeat, not the repeats it missed, and
// the next comes half a period after it (so the program finds the keyboard
// empty in between), then at the rate again.
TEST_F(KeyTranslation, AfterAStallOneRepeatWaitsAndTheRhythmStartsAfresh) {
    const double period = 1000.0 / 30;
    keys.setRepeatCode(0, 0);
    press(keyDown(SDL_SCANCODE_X, SDLK_x), "x", t0);
    EXPECT_EQ(queued(), std::vector<std::string>{"x"});
    const double stallEnd = t0 + 60000;
    keys.produceRepeats(stallEnd);
    EXPECT_EQ(queued(), std::vector<std::string>{"x"});
    keys.produceRepeats(stallEnd + period / 2 - 1);
    EXPECT_TRUE(queued().empty());
    keys.produceRepeats(stallEnd + period / 2 + 1);
    EXPECT_EQ(queued(), std::vector<std::string>{"x"});
    keys.produceRepeats(stallEnd + period * 3 / 2 - 1);
    EXPECT_TRUE(queued().empty());
    keys.produceRepeats(stallEnd + period * 3 / 2 + 1);
    EXPECT_EQ(queued(), std::vector<std::string>{"x"});
}

// A key held since before the program asks for its own rate repeats from
// then on, without the repeats it would have made so far.
TEST_F(KeyTranslation, ARateSetWhileAKeyIsHeldStartsItsRepeatThen) {
    press(keyDown(SDL_SCANCODE_X, SDLK_x), "x", t0);
    EXPECT_EQ(queued(), std::vector<std::string>{"x"});
    keys.setRepeatCode(0, t0 + 5000);
    keys.produceRepeats(t0 + 5000);
    EXPECT_EQ(queued(), std::vector<std::string>{"x"});
}

// ---------------------------------------------------------------- repeats never pile up

// While the program has not taken the held key's last key, neither the host
// nor SDL adds another: a busy program finds one waiting, and once the key is
// let go nothing more comes.
TEST_F(KeyTranslation, TheHostRepeatsOnlyOnceTheLastKeyIsTaken) {
    const double period = 1000.0 / 30;
    keys.setRepeatCode(0, 0);
    press(keyDown(SDL_SCANCODE_X, SDLK_x), "x", t0);
    for (double now = t0 + 250; now < t0 + 1000; now += period / 3) keys.produceRepeats(now);
    EXPECT_EQ(queued(), std::vector<std::string>{"x"}) << "the press alone, untaken all along";
    keys.produceRepeats(t0 + 1000);
    keys.handOver();
    keys.produceRepeats(t0 + 2000);
    keys.keyUp(keyUp(SDL_SCANCODE_X));
    keys.produceRepeats(t0 + 3000);
    EXPECT_EQ(queued(), std::vector<std::string>{"x"}) << "one repeat, in the queue at the release";
}

TEST_F(KeyTranslation, SdlsRepeatsAreDroppedWhileTheLastKeyIsUntaken) {
    press(keyDown(SDL_SCANCODE_X, SDLK_x), "x", t0);
    for (int n = 1; n <= 5; ++n) press(sdlRepeat(SDL_SCANCODE_X, SDLK_x), "x", t0 + 500 + 40 * n);
    keys.handOver();
    press(sdlRepeat(SDL_SCANCODE_X, SDLK_x), "x", t0 + 800);
    EXPECT_EQ(queued(), std::vector<std::string>{"x"});
    press(sdlRepeat(SDL_SCANCODE_X, SDLK_x), "x", t0 + 840);
    press(sdlRepeat(SDL_SCANCODE_X, SDLK_x), "x", t0 + 880);
    keys.keyUp(keyUp(SDL_SCANCODE_X));
    EXPECT_EQ(queued(), std::vector<std::string>{"x"});
    // A new press is no repeat: it is typed behind what waits.
    press(keyDown(SDL_SCANCODE_Y, SDLK_y), "y", t0 + 900);
    press(keyDown(SDL_SCANCODE_Z, SDLK_z), "z", t0 + 910);
    EXPECT_EQ(queued(), (std::vector<std::string>{"y", "z"}));
}

// ---------------------------------------------------------------- type-ahead

// One poll's worth: what is handed over, and the key the poll takes.
struct PollResult {
    std::string key;
    bool f8Pending;
    bool operator==(const PollResult&) const = default;
};

// Typed before the program looks: the keys before F8 are taken first, F8 is
// pressed at the poll that finds the queue empty (that poll takes no key, so
// the program may serve it there), and the keys after it follow.
TEST_F(KeyTranslation, AFunctionKeyIsPressedOnlyOnceTheKeysBeforeItAreTaken) {
    press(keyDown(SDL_SCANCODE_A, SDLK_a), "a", 0);
    press(keyDown(SDL_SCANCODE_B, SDLK_b), "b", 1);
    press(keyDown(SDL_SCANCODE_F8, SDLK_F8), nullptr, 2);
    press(keyDown(SDL_SCANCODE_C, SDLK_c), "c", 3);
    std::vector<PollResult> polls;
    for (int i = 0; i < 5; ++i) {
        keys.handOver();
        const bool pending = g.platform.keyboard.pending[7] != 0;
        polls.push_back({pollKey(), pending});
    }
    const std::vector<PollResult> expected{
        {"a", false}, {"b", false}, {"", true}, {"c", true}, {"", true}};
    EXPECT_EQ(polls, expected);
}

int f8Served = 0;
void countF8() {
    ++f8Served;
}

// The trap is unchanged: presses of F8 that come while it is pending, with
// nothing typed between them, count once; a key typed between keeps them
// apart for a program that serves its keys between polls.
TEST_F(KeyTranslation, PressesOfAPendingFunctionKeyCountOnce) {
    installFunctionKeyHandler(8, countF8);
    enableFunctionKey(8);
    f8Served = 0;
    press(keyDown(SDL_SCANCODE_F8, SDLK_F8), nullptr, 0);
    press(keyDown(SDL_SCANCODE_F8, SDLK_F8), nullptr, 1);
    EXPECT_TRUE(queued().empty());
    while (serveFunctionKeys()) {
    }
    EXPECT_EQ(f8Served, 1);

    f8Served = 0;
    press(keyDown(SDL_SCANCODE_F8, SDLK_F8), nullptr, 2);
    press(keyDown(SDL_SCANCODE_X, SDLK_x), "x", 3);
    press(keyDown(SDL_SCANCODE_F8, SDLK_F8), nullptr, 4);
    std::vector<std::string> taken;
    for (int i = 0; i < 4; ++i) {
        keys.handOver();
        taken.push_back(pollKey());
        serveFunctionKeys(); // as the main loop does after each poll
    }
    EXPECT_EQ(taken, (std::vector<std::string>{"", "x", "", ""}));
    EXPECT_EQ(f8Served, 2);
}

// Far more than the program's queue holds, typed while it is busy: every key
// arrives, in order, as the queue empties.
TEST_F(KeyTranslation, KeysBeyondAFullQueueWaitInOrder) {
    std::vector<std::string> typed;
    for (int i = 0; i < 5 * keyQueueCapacity; ++i) {
        const char c = static_cast<char>('a' + i % 26);
        const std::string text(1, c);
        press(keyDown(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i % 26), SDLK_a + i % 26),
              text.c_str(), i);
        typed.push_back(text);
    }
    keys.handOver();
    EXPECT_EQ(g.platform.keyboard.queueLength, keyQueueCapacity);
    EXPECT_TRUE(keys.holdingTyped());
    EXPECT_EQ(queued(), typed);
}

// A pointer event behind keys still waiting here joins the program's pointer
// queue only after them, so that it keeps its place among the keys.
TEST_F(KeyTranslation, APointerEventKeepsItsPlaceBehindWaitingKeys) {
    listenToPointer(true);
    for (int i = 0; i < keyQueueCapacity + 1; ++i) press(keyDown(SDL_SCANCODE_X, SDLK_x), "x", i);
    keys.pointerEvent(PointerKind::press, 100, 50, false);
    for (int x = 101; x < 200; ++x) keys.pointerEvent(PointerKind::motion, x, 50, false);
    keys.handOver();
    EXPECT_EQ(g.platform.pointer.queueLength, 0) << "a key before them is still here";
    pollKey();
    keys.handOver();
    EXPECT_FALSE(keys.holdingTyped());
    const PointerState& p = g.platform.pointer;
    ASSERT_EQ(p.queueLength, 2) << "the press, and the drag's motions as one";
    EXPECT_EQ(p.queue[0].kind, PointerKind::press);
    EXPECT_EQ(p.queue[0].keysBefore, g.platform.keyboard.keysTaken + keyQueueCapacity);
    EXPECT_EQ(p.queue[1].kind, PointerKind::motion);
    EXPECT_EQ(p.queue[1].x, 199);
    listenToPointer(false);
}

} // namespace
} // namespace velmora
