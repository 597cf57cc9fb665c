// The page's key translation.
//
//   actions ......... what a key does: the program's keys, the trap, the browser's
//   events .......... key-down and key-up, F12
//   type-ahead ...... what was typed, handed over in order
//   repeat .......... the typematic repeat, the browser's or the page's own

#include "platform/web/page_keys.h"

#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "program/program.h"

#include <algorithm>
#include <array>

namespace velmora {

// ---------------------------------------------------------------- actions

namespace {

struct NamedKey {
    std::string_view name;
    int scanCode;
};

// The keypad with Num Lock off has the same names, so it is the cursor
// block, as on the PC; with Num Lock on its digits are characters.
constexpr std::array<NamedKey, 10> cursorBlock{{
    {"ArrowUp", 72},
    {"ArrowDown", 80},
    {"ArrowLeft", 75},
    {"ArrowRight", 77},
    {"Home", 71},
    {"End", 79},
    {"PageUp", 73},
    {"PageDown", 81},
    {"Insert", 82},
    {"Delete", 83},
}};

PageKeyAction keyText(char code) {
    return PageKeyAction{std::string(1, code), 0};
}

std::optional<PageKeyAction> functionKeyAction(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return std::nullopt;
    int n = 0;
    for (const char c : key.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= functionKeyCount) return PageKeyAction{{}, n};
    if (n == 11) return PageKeyAction{}; // no key of the program, and it types nothing
    return std::nullopt;
}

// The keys that type a control code of their own.
std::optional<PageKeyAction> controlKeyAction(std::string_view key) {
    if (key == "Enter") return keyText(13);
    if (key == "Backspace") return keyText(8);
    if (key == "Tab") return keyText(9);
    if (key == "Escape" || key == "Esc") return keyText(27);
    return std::nullopt;
}

std::optional<PageKeyAction> extendedAction(std::string_view key) {
    for (const NamedKey& k : cursorBlock)
        if (k.name == key) return PageKeyAction{extendedKey(k.scanCode), 0};
    // The keypad's middle key with Num Lock off moves nothing, and types nothing.
    if (key == "Clear") return PageKeyAction{};
    return std::nullopt;
}

// The letter a-z a key with a modifier stands for: the layout's, or where
// the layout has none there (or the modifier changed it, as Alt does on
// some systems) the key's place on a US keyboard.
std::optional<char> letterOf(const PageKeyEvent& e) {
    if (e.key.size() == 1) {
        const char c = e.key[0];
        if (c >= 'a' && c <= 'z') return c;
        if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    }
    if (e.code.size() == 4 && e.code.substr(0, 3) == "Key" && e.code[3] >= 'A' && e.code[3] <= 'Z')
        return static_cast<char>(e.code[3] - 'A' + 'a');
    return std::nullopt;
}

// One code point, the whole of text; 0 for anything else.
char32_t singleCodePoint(std::string_view text) {
    if (text.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(text[0]);
    const int extra = b0 < 0x80          ? 0
                      : (b0 >> 5) == 6u  ? 1
                      : (b0 >> 4) == 14u ? 2
                      : (b0 >> 3) == 30u ? 3
                                         : -1;
    if (extra < 0 || text.size() != static_cast<size_t>(extra) + 1) return 0;
    char32_t cp = extra == 0 ? b0 : (b0 & (0x3Fu >> extra));
    for (size_t i = 1; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b >> 6) != 2u) return 0;
        cp = cp << 6 | (b & 0x3Fu);
    }
    return cp;
}

// A typed character's key text: its code page 437 byte. Characters the code
// page lacks, and those it draws in the control range (a typed smiley must
// not act as ctrl-A), type nothing.
PageKeyAction typedCharacter(char32_t cp) {
    const int code = unicodeToCp437(cp);
    if (code < 32 || code == 127 || code > 255) return PageKeyAction{};
    return keyText(static_cast<char>(static_cast<unsigned char>(code)));
}

// What a key does; none for a key the browser may keep (the modifiers
// themselves, the command key's combinations, ctrl with anything but a
// letter, such as the zoom keys, and keys of no use to the program).
std::optional<PageKeyAction> pressAction(const PageKeyEvent& e) {
    if (auto action = functionKeyAction(e.key)) return action;
    if (auto action = controlKeyAction(e.key)) return action;
    if (auto action = extendedAction(e.key)) return action;
    if (e.meta) return std::nullopt;
    // Ctrl with Alt is AltGr on some systems, which types characters.
    if (e.ctrl != e.alt) {
        const std::optional<char> letter = letterOf(e);
        if (!letter) return std::nullopt;
        return keyText(static_cast<char>(*letter - 'a' + 1));
    }
    if (const char32_t cp = singleCodePoint(e.key)) return typedCharacter(cp);
    return std::nullopt;
}

bool typesSomething(const PageKeyAction& action) {
    return !action.keyText.empty() || action.functionKey != 0;
}

} // namespace

// ---------------------------------------------------------------- events

// The browser's own repeats are dropped while the page repeats by itself,
// and otherwise while the key's last one has not been taken.
PageKeyUse PageKeyboard::keyDown(const PageKeyEvent& e, double nowMs) {
    if (e.key == "F12") {
        // One picture a press however long it is held; like any other key it
        // ends the repeat of the key held before it.
        if (e.repeat) return PageKeyUse::program;
        hold(e.code, PageKeyAction{}, nowMs);
        return PageKeyUse::picture;
    }
    const std::optional<PageKeyAction> action = pressAction(e);
    if (!action) return PageKeyUse::browser;
    if (e.repeat && (ownRepeat() || !typed_.allTaken())) return PageKeyUse::program;
    type(*action);
    if (!e.repeat) hold(e.code, *action, nowMs);
    return PageKeyUse::program;
}

void PageKeyboard::keyUp(std::string_view code) {
    if (!held_.code.empty() && code == held_.code) held_ = HeldKey{};
}

void PageKeyboard::forgetHeldKey() {
    held_ = HeldKey{};
}

// ---------------------------------------------------------------- type-ahead

void PageKeyboard::type(const PageKeyAction& action) {
    typed_.type(action);
}

void PageKeyboard::pointerEvent(PointerKind kind, int x, int y, bool shift) {
    typed_.pointerEvent(kind, x, y, shift);
}

void PageKeyboard::handOver() {
    typed_.handOver();
}

// ---------------------------------------------------------------- repeat

void PageKeyboard::setRepeatCode(int16_t rateCode, double nowMs) {
    repeat_.setCode(rateCode, nowMs);
}

void PageKeyboard::hold(std::string_view code, const PageKeyAction& action, double nowMs) {
    held_ = HeldKey{std::string(code), action};
    repeat_.start(nowMs);
}

bool PageKeyboard::repeating() const {
    return !held_.code.empty() && typesSomething(held_.action);
}

// See KeyRepeat (platform/typed_keys.h).
void PageKeyboard::produceRepeats(double nowMs) {
    if (repeating()) repeat_.produce(nowMs, typed_, held_.action);
}

std::optional<double> PageKeyboard::nextRepeatMs() const {
    if (!repeating()) return std::nullopt;
    return repeat_.nextMs();
}

} // namespace velmora
