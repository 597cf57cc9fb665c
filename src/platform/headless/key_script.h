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
    int functionKey = 0; // Kind::functionKey: 1..10
    long count = 1;      // polls in a row that receive it (a burst, an idle run)
};

// The events of a script, with the idle polls between keys. False with a
// message naming the offending token for a script that does not parse.
bool parseKeyScript(std::string_view script, std::vector<ScriptEvent>& events, std::string& error);

// Delivers a parsed script one event per poll.
struct ScriptFeeder {
    std::vector<ScriptEvent> events;
    size_t next = 0;          // the event now being delivered
    long deliveredOfNext = 0; // how many of its count have been delivered

    bool finished() const { return next >= events.size(); }
    // Deliver the next event to the keyboard (a key into the queue, a function
    // key into the trap); nothing once the script is used up.
    void deliverOne();
};

} // namespace velmora
