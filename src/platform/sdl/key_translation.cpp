// The window host's key translation.
//
//   actions ......... what a press does: the program's keys, the trap, nothing
//   text ............ typed text, UTF-8 to code page 437
//   events .......... key-down, key-up and text events, F12
//   type-ahead ...... the buffer of what was typed, handed over in order
//   repeat .......... the typematic repeat, SDL's or the host's own

#include "platform/sdl/key_translation.h"

#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "program/program.h"

#include <algorithm>
#include <array>

namespace velmora {

// ---------------------------------------------------------------- actions

namespace {

// A key of SDL and the PC scan code the program knows it by.
struct ScanCodeOf {
    SDL_Scancode key;
    int scanCode;
};

constexpr std::array<ScanCodeOf, 10> cursorBlock{{
    {SDL_SCANCODE_UP, 72},
    {SDL_SCANCODE_DOWN, 80},
    {SDL_SCANCODE_LEFT, 75},
    {SDL_SCANCODE_RIGHT, 77},
    {SDL_SCANCODE_HOME, 71},
    {SDL_SCANCODE_END, 79},
    {SDL_SCANCODE_PAGEUP, 73},
    {SDL_SCANCODE_PAGEDOWN, 81},
    {SDL_SCANCODE_INSERT, 82},
    {SDL_SCANCODE_DELETE, 83},
}};

// The keypad with Num Lock off is the cursor block, as on the PC; with Num
// Lock on its digits come as text.
constexpr std::array<ScanCodeOf, 10> keypadCursorBlock{{
    {SDL_SCANCODE_KP_8, 72},
    {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_KP_4, 75},
    {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
}};

bool isModifier(SDL_Scancode scancode) {
    return scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI;
}

KeyAction keyText(char code) {
    return KeyAction{std::string(1, code), 0};
}

std::optional<KeyAction> extendedAction(const std::array<ScanCodeOf, 10>& block,
                                        SDL_Scancode scancode) {
    for (const ScanCodeOf& k : block)
        if (k.key == scancode) return KeyAction{extendedKey(k.scanCode), 0};
    return std::nullopt;
}

std::optional<KeyAction> keypadAction(SDL_Scancode scancode) {
    // The keypad's middle key moves nothing, and it types nothing either.
    if (scancode == SDL_SCANCODE_KP_5) return KeyAction{};
    return extendedAction(keypadCursorBlock, scancode);
}

// The keys that type a control code of their own.
std::optional<KeyAction> controlKeyAction(SDL_Scancode scancode) {
    switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
        return keyText(13);
    case SDL_SCANCODE_BACKSPACE:
        return keyText(8);
    case SDL_SCANCODE_TAB:
        return keyText(9);
    case SDL_SCANCODE_ESCAPE:
        return keyText(27);
    default:
        return std::nullopt;
    }
}

// A ctrl combination is never a character: ctrl and a letter (of the layout
// in force) is that letter's control code, anything else with ctrl does
// nothing. Ctrl with Alt is AltGr on some systems, which types.
std::optional<KeyAction> ctrlAction(const SDL_Keysym& key) {
    if (!(key.mod & KMOD_CTRL) || (key.mod & KMOD_ALT)) return std::nullopt;
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return keyText(static_cast<char>(key.sym - SDLK_a + 1));
    return KeyAction{};
}

// The action of a key that does not type a character, or none when the key's
// character comes as a text event.
std::optional<KeyAction> pressAction(const SDL_Keysym& key) {
    if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F10)
        return KeyAction{{}, key.scancode - SDL_SCANCODE_F1 + 1};
    // No key of the program, and it types nothing.
    if (key.scancode == SDL_SCANCODE_F11) return KeyAction{};
    if (auto action = controlKeyAction(key.scancode)) return action;
    if (auto action = extendedAction(cursorBlock, key.scancode)) return action;
    if (!(key.mod & KMOD_NUM))
        if (auto action = keypadAction(key.scancode)) return action;
    return ctrlAction(key);
}

// ---------------------------------------------------------------- text

// One code point from the front of text; 0 bytes used for a broken sequence.
char32_t decodeUtf8(const unsigned char* text, size_t& used) {
    const unsigned b0 = text[0];
    const int extra = b0 < 0x80          ? 0
                      : (b0 >> 5) == 6u  ? 1
                      : (b0 >> 4) == 14u ? 2
                      : (b0 >> 3) == 30u ? 3
                                         : -1;
    used = 0;
    if (extra < 0) return 0;
    char32_t cp = extra == 0 ? b0 : (b0 & (0x3Fu >> extra));
    for (int i = 1; i <= extra; ++i) {
        const unsigned b = text[i];
        if ((b >> 6) != 2u) return 0; // also stops at the terminating zero
        cp = cp << 6 | (b & 0x3Fu);
    }
    used = static_cast<size_t>(extra) + 1;
    return cp;
}

// A typed character's key text: its code page 437 byte. Characters the code
// page lacks, and those it draws in the control range (a typed smiley must not
// act as ctrl-A), type nothing.
std::optional<KeyAction> typedCharacter(char32_t cp) {
    const int code = unicodeToCp437(cp);
    if (code < 32 || code == 127 || code > 255) return std::nullopt;
    return keyText(static_cast<char>(static_cast<unsigned char>(code)));
}

} // namespace

// ---------------------------------------------------------------- events

// A press whose action is known at once types it and swallows the text event
// SDL may send after it; the others wait for their text. SDL's own repeats
// are dropped, text and all, while the host repeats by itself, and otherwise
// while the key's last one has not been taken.
HostKey KeyTranslator::keyDown(const SDL_KeyboardEvent& key, double nowMs) {
    if (key.repeat && (ownRepeat() || !typed_.allTaken())) {
        dropText_ = true;
        return HostKey::none;
    }
    if (key.keysym.scancode == SDL_SCANCODE_F12) return pictureKey(key, nowMs);
    const std::optional<KeyAction> action = pressAction(key.keysym);
    dropText_ = action.has_value();
    if (action) type(*action);
    if (!key.repeat && !isModifier(key.keysym.scancode)) hold(key.keysym.scancode, action, nowMs);
    return HostKey::none;
}

void KeyTranslator::keyUp(const SDL_KeyboardEvent& key) {
    if (key.keysym.scancode == held_.scancode) held_ = HeldKey{};
}

// F12 belongs to the host, like the window's close button: it saves a picture
// from whatever event pump it reaches (a poll, a run's key check, a wait) and
// never reaches the program's keyboard, so no dialog, entry or run notices it.
// One picture a press however long it is held; like any other key it ends the
// repeat of the key held before it.
HostKey KeyTranslator::pictureKey(const SDL_KeyboardEvent& key, double nowMs) {
    dropText_ = true;
    if (key.repeat) return HostKey::none;
    hold(key.keysym.scancode, KeyAction{}, nowMs);
    return HostKey::f12;
}

void KeyTranslator::textInput(const SDL_TextInputEvent& text) {
    if (dropText_) {
        dropText_ = false;
        return;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.text);
    while (*bytes) {
        size_t used = 0;
        const char32_t cp = decodeUtf8(bytes, used);
        if (used == 0) return;
        bytes += used;
        const std::optional<KeyAction> action = typedCharacter(cp);
        if (!action) continue;
        type(*action);
        if (held_.awaitingText) held_.action = *action;
    }
    held_.awaitingText = false;
}

void KeyTranslator::forgetHeldKey() {
    held_ = HeldKey{};
}

// ---------------------------------------------------------------- type-ahead

void KeyTranslator::type(const KeyAction& action) {
    typed_.type(action);
}

void KeyTranslator::pointerEvent(PointerKind kind, int x, int y, bool shift) {
    typed_.pointerEvent(kind, x, y, shift);
}

void KeyTranslator::handOver() {
    typed_.handOver();
}

// ---------------------------------------------------------------- repeat

void KeyTranslator::setRepeatCode(int16_t rateCode, double nowMs) {
    repeat_.setCode(rateCode, nowMs);
}

void KeyTranslator::hold(SDL_Scancode scancode, const std::optional<KeyAction>& action,
                         double nowMs) {
    held_.scancode = scancode;
    held_.action = action.value_or(KeyAction{});
    held_.awaitingText = !action.has_value();
    repeat_.start(nowMs);
}

// See KeyRepeat (platform/typed_keys.h).
void KeyTranslator::produceRepeats(double nowMs) {
    if (held_.scancode == SDL_SCANCODE_UNKNOWN) return;
    repeat_.produce(nowMs, typed_, held_.action);
}

std::optional<double> KeyTranslator::nextRepeatMs() const {
    if (held_.scancode == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return repeat_.nextMs();
}

} // namespace velmora
