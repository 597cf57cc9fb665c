// Reading key scripts into one event per poll, as the events are delivered.

#include "platform/headless/key_script.h"

#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace velmora {

namespace {

// Bursts and idle runs beyond this are refused rather than filling memory.
constexpr long maxRepeat = 1000000;

struct NamedKey {
    std::string_view name;
    int code;      // character code, or scan code when extended
    bool extended; // code 0 followed by the scan code
};

constexpr std::array<NamedKey, 14> namedKeys{{
    {"Enter", 13, false},
    {"Esc", 27, false},
    {"Tab", 9, false},
    {"Backspace", 8, false},
    {"Up", 72, true},
    {"Down", 80, true},
    {"Left", 75, true},
    {"Right", 77, true},
    {"Home", 71, true},
    {"End", 79, true},
    {"PgUp", 73, true},
    {"PgDn", 81, true},
    {"Ins", 82, true},
    {"Del", 83, true},
}};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool parseCount(std::string_view text, long& count) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
    return ec == std::errc{} && end == text.data() + text.size() && count >= 0 &&
           count <= maxRepeat;
}

// Decode one UTF-8 character at the front of text; 0 bytes used when invalid.
char32_t decodeUtf8(std::string_view text, size_t& used) {
    const auto b0 = static_cast<unsigned char>(text[0]);
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
    if (extra < 0 || text.size() < static_cast<size_t>(extra) + 1) {
        used = 0;
        return 0;
    }
    char32_t cp = extra == 0 ? b0 : static_cast<char32_t>(b0 & (0x3F >> extra));
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(text[static_cast<size_t>(i)]);
        if ((b >> 6) != 2) {
            used = 0;
            return 0;
        }
        cp = cp << 6 | (b & 0x3F);
    }
    used = static_cast<size_t>(extra) + 1;
    return cp;
}

// A key inside braces: a name, or a single character.
bool keyFromName(std::string_view name, ScriptEvent& event) {
    for (const NamedKey& k : namedKeys) {
        if (!equalsIgnoringCase(name, k.name)) continue;
        event.kind = ScriptEvent::Kind::key;
        event.keyText =
            k.extended ? extendedKey(k.code) : std::string(1, static_cast<char>(k.code));
        return true;
    }
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        long n = 0;
        if (parseCount(name.substr(1), n) && n >= 1 && n <= 12 && name[1] != ' ') {
            event.kind = ScriptEvent::Kind::functionKey;
            event.functionKey = static_cast<int>(n);
            return true;
        }
    }
    if (name.size() == 6 && equalsIgnoringCase(name.substr(0, 5), "Ctrl-") &&
        std::isalpha(static_cast<unsigned char>(name[5]))) {
        event.kind = ScriptEvent::Kind::key;
        event.keyText = std::string(1, static_cast<char>(std::toupper(name[5]) - 'A' + 1));
        return true;
    }
    size_t used = 0;
    const char32_t cp = name.empty() ? 0 : decodeUtf8(name, used);
    if (used != 0 && used == name.size()) {
        const int code = unicodeToCp437(cp);
        if (code > 0) {
            event.kind = ScriptEvent::Kind::key;
            event.keyText = std::string(1, static_cast<char>(code));
            return true;
        }
    }
    return false;
}

struct PointerToken {
    std::string_view name;
    int positions; // pixel positions (x, y) that follow the name
    std::array<PointerKind, 3> kinds;
    int eventCount;
    bool shift;
};

constexpr std::array<PointerToken, 6> pointerTokens{{
    {"Click", 1, {PointerKind::press, PointerKind::release, {}}, 2, false},
    {"Drag", 2, {PointerKind::press, PointerKind::motion, PointerKind::release}, 3, false},
    {"WheelUp", 1, {PointerKind::wheelUp, {}, {}}, 1, false},
    {"WheelDown", 1, {PointerKind::wheelDown, {}, {}}, 1, false},
    {"ShiftWheelUp", 1, {PointerKind::wheelUp, {}, {}}, 1, true},
    {"ShiftWheelDown", 1, {PointerKind::wheelDown, {}, {}}, 1, true},
}};

// The numbers of a pointer token, separated by blanks; false for anything
// but count whole numbers within the screen (x 0..639, y 0..349).
bool parsePixels(std::string_view text, int count, std::array<int, 4>& pixels) {
    for (int i = 0; i < count; ++i) {
        if (text.empty() || text.front() != ' ') return false;
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        int& v = pixels[static_cast<size_t>(i)];
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        const int limit = i % 2 == 0 ? screenWidth : screenHeight;
        if (ec != std::errc{} || v < 0 || v >= limit) return false;
        text.remove_prefix(static_cast<size_t>(end - text.data()));
    }
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text.empty();
}

enum class TokenResult { notThisKind, parsed, badNumbers };

// "Click 100 200", "Drag 10 20 30 40", "ShiftWheelUp 500 190": the pointer
// events at their pixels. A drag presses at its first pixel, moves to the
// second and lets go there.
TokenResult parsePointerToken(std::string_view inner, ScriptEvent& token) {
    const std::string_view name = inner.substr(0, inner.find(' '));
    for (const PointerToken& t : pointerTokens) {
        if (!equalsIgnoringCase(name, t.name)) continue;
        std::array<int, 4> pixels{};
        if (!parsePixels(inner.substr(name.size()), 2 * t.positions, pixels))
            return TokenResult::badNumbers;
        token.kind = ScriptEvent::Kind::pointer;
        for (int i = 0; i < t.eventCount; ++i) {
            const size_t at = i == 0 ? 0 : static_cast<size_t>(2 * (t.positions - 1));
            token.pointer.push_back(PointerEvent{
                t.kinds[static_cast<size_t>(i)], static_cast<int16_t>(pixels[at]),
                static_cast<int16_t>(pixels[at + 1]), static_cast<int16_t>(t.shift ? 1 : 0), 0});
        }
        return TokenResult::parsed;
    }
    return TokenResult::notThisKind;
}

// The contents of one brace token ("Enter", "A*3", "Idle 20").
bool parseBraceToken(std::string_view inner, ScriptEvent& token) {
    if (inner.size() > 5 && equalsIgnoringCase(inner.substr(0, 5), "Idle ")) {
        token.kind = ScriptEvent::Kind::idle;
        return parseCount(inner.substr(5), token.count);
    }
    std::string_view name = inner;
    const size_t star = inner.rfind('*');
    if (star != std::string_view::npos && star > 0) {
        if (!parseCount(inner.substr(star + 1), token.count)) return false;
        name = inner.substr(0, star);
    }
    return keyFromName(name, token);
}

// The braced token at `at` ("{" there), and `at` moved past it.
bool readBraceToken(std::string_view script, size_t& at, ScriptEvent& token, std::string& error) {
    // "{}}" is the closing brace itself; otherwise the token runs to the
    // first "}" after its first character (so "{{}" is the opening brace).
    const size_t close = script.find('}', at + 2);
    if (close == std::string_view::npos) {
        error = "unterminated key name in script: '" + std::string(script.substr(at)) + "'";
        return false;
    }
    const std::string_view inner = script.substr(at + 1, close - at - 1);
    const TokenResult pointer = parsePointerToken(inner, token);
    if (pointer == TokenResult::badNumbers) {
        error = "bad pixel position in key script token (x 0..639, y 0..349): '{" +
                std::string(inner) + "}'";
        return false;
    }
    if (pointer == TokenResult::notThisKind && !parseBraceToken(inner, token)) {
        error = "unknown key script token: '{" + std::string(inner) + "}'";
        return false;
    }
    at = close + 1;
    return true;
}

// The token at `at`, and `at` moved past it: a key (a burst of `count`
// keys), a pointer token, or an idle run of `count` polls.
bool readToken(std::string_view script, size_t& at, ScriptEvent& token, std::string& error) {
    token = ScriptEvent{};
    token.kind = ScriptEvent::Kind::key;
    if (script[at] == '{') return readBraceToken(script, at, token, error);
    size_t used = 0;
    const char32_t cp = decodeUtf8(script.substr(at), used);
    const int code = used ? unicodeToCp437(cp) : -1;
    if (code <= 0) {
        error = "key script character with no key: '" +
                std::string(script.substr(at, std::max<size_t>(used, 1))) + "'";
        return false;
    }
    token.keyText = std::string(1, static_cast<char>(code));
    at += used;
    return true;
}

ScriptEvent idleRun(long count) {
    ScriptEvent idle;
    idle.kind = ScriptEvent::Kind::idle;
    idle.count = count;
    return idle;
}

} // namespace

// Tokens are read until one gives an event: idle runs (and the poll between
// two keys) are added up, and the key that ends such a run is held for the
// next call. A token with a count of 0 stands for nothing at all, not even
// the poll between keys.
bool ScriptReader::next(std::string_view script, ScriptEvent& event, std::string& error) {
    long idlePolls = 0;
    ScriptEvent token;
    while (holding || at < script.size()) {
        if (holding) {
            token = std::move(held);
            holding = false;
        } else if (!readToken(script, at, token, error)) {
            return false;
        }
        if (token.count <= 0) continue;
        if (token.kind == ScriptEvent::Kind::idle) {
            idlePolls += token.count;
            lastWasKey = false;
            continue;
        }
        if (lastWasKey) ++idlePolls;
        lastWasKey = false;
        if (idlePolls > 0) {
            held = std::move(token);
            holding = true;
            event = idleRun(idlePolls);
            return true;
        }
        lastWasKey = true;
        event = std::move(token);
        return true;
    }
    if (idlePolls == 0) return false;
    event = idleRun(idlePolls);
    return true;
}

bool checkKeyScript(std::string_view script, std::string& error) {
    ScriptReader reader;
    ScriptEvent event;
    error.clear();
    while (reader.next(script, event, error)) {
    }
    return error.empty();
}

bool parseKeyScript(std::string_view script, std::vector<ScriptEvent>& events, std::string& error) {
    events.clear();
    ScriptReader reader;
    ScriptEvent event;
    error.clear();
    while (reader.next(script, event, error)) events.push_back(std::move(event));
    return error.empty();
}

namespace {

HostKey hostKeyOf(int n) {
    if (n == 11) return HostKey::f11;
    if (n == 12) return HostKey::f12;
    return HostKey::none;
}

HostKey pressScriptFunctionKey(int n) {
    const HostKey hostKey = hostKeyOf(n);
    if (hostKey == HostKey::none) pressFunctionKey(n);
    return hostKey;
}

} // namespace

ScriptFeeder::ScriptFeeder(std::string script) : script_(std::move(script)) {
    readNext();
}

// The next event of the script, or the end of it.
void ScriptFeeder::readNext() {
    std::string error;
    deliveredOfEvent_ = 0;
    finished_ = !reader_.next(script_, event_, error);
}

// Keys the program has not taken yet keep the script waiting, as a
// typist's keys wait in the window host's buffer: a function key is pressed
// only once the keys typed before it are taken, and a key waits while the
// queue is full. (The queue holds keys only while the program looks for ESC
// alone; everywhere else it takes each key as it comes.) F12, the host's own
// key, is not held.
bool ScriptFeeder::waitsForQueuedKeys() const {
    if (event_.kind == ScriptEvent::Kind::key) return keyQueueFull();
    if (event_.kind == ScriptEvent::Kind::functionKey)
        return hostKeyOf(event_.functionKey) == HostKey::none && !keyQueueEmpty();
    return false;
}

HostKey ScriptFeeder::deliverOne() {
    if (finished() || waitsForQueuedKeys()) return HostKey::none;
    HostKey hostKey = HostKey::none;
    switch (event_.kind) {
    case ScriptEvent::Kind::key:
        pushKey(event_.keyText);
        break;
    case ScriptEvent::Kind::functionKey:
        hostKey = pressScriptFunctionKey(event_.functionKey);
        break;
    case ScriptEvent::Kind::pointer:
        for (const PointerEvent& p : event_.pointer)
            pushPointerEvent(p.kind, p.x, p.y, p.shift != 0);
        break;
    case ScriptEvent::Kind::idle:
        break;
    }
    if (++deliveredOfEvent_ >= event_.count) readNext();
    return hostKey;
}

HostKey ScriptFeeder::nextHostKey() const {
    if (finished() || event_.kind != ScriptEvent::Kind::functionKey) return HostKey::none;
    return hostKeyOf(event_.functionKey);
}

} // namespace velmora
