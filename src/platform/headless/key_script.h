#pragma once
// Key scripts: a text of keys for either host to type. Ordinary characters
// stand for themselves; braces name other keys ({Enter}, {F4}, {Ctrl-P}, ...),
// {Key*N} sends a key N times as one burst and {Idle N} makes N polls find no
// key. Between two keys of the script one poll finds no key.

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// What count polls in a row receive.
struct ScriptEvent {
    enum class Kind { key, functionKey, idle };
    Kind kind = Kind::idle;
    std::string keyText; // Kind::key: the key text a poll returns
    int functionKey = 0; // Kind::functionKey: 1..12
    long count = 1;      // polls in a row that receive it (a burst, an idle run)
};

// F11 and F12 are no keys of the program: they never reach its keyboard, and
// the host acts on them itself (F12 saves a picture of the screen; F11 does
// nothing).
enum class HostKey { none, f11, f12 };

// The events of a script, with the idle polls between keys. False with a
// message naming the offending token for a script that does not parse.
bool parseKeyScript(std::string_view script, std::vector<ScriptEvent>& events, std::string& error);

// Delivers a parsed script one event per poll.
struct ScriptFeeder {
    std::vector<ScriptEvent> events;
    size_t next = 0;          // the event now being delivered
    long deliveredOfNext = 0; // how many of its count have been delivered

    bool finished() const { return next >= events.size(); }
    // Deliver the next event to the keyboard (a key into the queue, F1..F10
    // into the trap); nothing once the script is used up. F11 and F12 are
    // returned for the host instead.
    HostKey deliverOne();
};

} // namespace velmora
