// Parsing key scripts into one event per poll.

#include "platform/headless/key_script.h"

#include "platform/font.h"
#include "platform/keyboard.h"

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

class ScriptBuilder {
  public:
    explicit ScriptBuilder(std::vector<ScriptEvent>& events) : events_(events) {}

    void keys(ScriptEvent key, long count) {
        if (count <= 0) return;
        if (lastWasKey_) idlePolls(1);
        key.count = count;
        events_.push_back(std::move(key));
        lastWasKey_ = true;
    }
    void idle(long count) {
        if (count <= 0) return; // no run at all: the usual gap between keys stays
        idlePolls(count);
        lastWasKey_ = false;
    }

  private:
    void idlePolls(long count) {
        if (!events_.empty() && events_.back().kind == ScriptEvent::Kind::idle)
            events_.back().count += count;
        else
            events_.push_back(ScriptEvent{ScriptEvent::Kind::idle, {}, 0, count});
    }

    std::vector<ScriptEvent>& events_;
    bool lastWasKey_ = false;
};

// The contents of one brace token ("Enter", "A*3", "Idle 20").
bool parseBraceToken(std::string_view inner, ScriptBuilder& builder) {
    if (inner.size() > 5 && equalsIgnoringCase(inner.substr(0, 5), "Idle ")) {
        long n = 0;
        if (!parseCount(inner.substr(5), n)) return false;
        builder.idle(n);
        return true;
    }
    long count = 1;
    std::string_view name = inner;
    const size_t star = inner.rfind('*');
    if (star != std::string_view::npos && star > 0) {
        if (!parseCount(inner.substr(star + 1), count)) return false;
        name = inner.substr(0, star);
    }
    ScriptEvent key;
    if (!keyFromName(name, key)) return false;
    builder.keys(key, count);
    return true;
}

} // namespace

bool parseKeyScript(std::string_view script, std::vector<ScriptEvent>& events, std::string& error) {
    events.clear();
    ScriptBuilder builder(events);
    size_t i = 0;
    while (i < script.size()) {
        if (script[i] == '{') {
            // "{}}" is the closing brace itself; otherwise the token runs to the
            // first "}" after its first character (so "{{}" is the opening brace).
            const size_t close = script.find('}', i + 2);
            if (close == std::string_view::npos) {
                error = "unterminated key name in script: '" + std::string(script.substr(i)) + "'";
                return false;
            }
            const std::string_view inner = script.substr(i + 1, close - i - 1);
            if (!parseBraceToken(inner, builder)) {
                error = "unknown key script token: '{" + std::string(inner) + "}'";
                return false;
            }
            i = close + 1;
            continue;
        }
        size_t used = 0;
        const char32_t cp = decodeUtf8(script.substr(i), used);
        const int code = used ? unicodeToCp437(cp) : -1;
        if (code <= 0) {
            error = "key script character with no key: '" +
                    std::string(script.substr(i, std::max<size_t>(used, 1))) + "'";
            return false;
        }
        ScriptEvent key;
        key.kind = ScriptEvent::Kind::key;
        key.keyText = std::string(1, static_cast<char>(code));
        builder.keys(key, 1);
        i += used;
    }
    return true;
}

namespace {

HostKey pressScriptFunctionKey(int n) {
    if (n == 11) return HostKey::f11;
    if (n == 12) return HostKey::f12;
    pressFunctionKey(n);
    return HostKey::none;
}

} // namespace

HostKey ScriptFeeder::deliverOne() {
    if (finished()) return HostKey::none;
    const ScriptEvent& event = events[next];
    if (++deliveredOfNext >= event.count) {
        ++next;
        deliveredOfNext = 0;
    }
    switch (event.kind) {
    case ScriptEvent::Kind::key:
        pushKey(event.keyText);
        break;
    case ScriptEvent::Kind::functionKey:
        return pressScriptFunctionKey(event.functionKey);
    case ScriptEvent::Kind::idle:
        break;
    }
    return HostKey::none;
}

} // namespace velmora
