#pragma once
// Key scripts: a text of keys for either host to type. Ordinary characters
// stand for themselves; braces name other keys ({Enter}, {F4}, {Ctrl-P}, ...),
// {Key*N} sends a key N times as one burst and {Idle N} makes N polls find no
// key. Pointer events name screen pixels (x 0..639, y 0..349): {Click X Y},
// {Drag X1 Y1 X2 Y2}, {WheelUp X Y}, {WheelDown X Y}, {ShiftWheelUp X Y} and
// {ShiftWheelDown X Y}; each is delivered at one poll, as a key is. Between
// two keys of the script one poll finds no key.

#include "platform/platform_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// What count polls in a row receive.
struct ScriptEvent {
    enum class Kind { key, functionKey, idle, pointer };
    Kind kind = Kind::idle;
    std::string keyText; // Kind::key: the key text a poll returns
    int functionKey = 0; // Kind::functionKey: 1..12
    long count = 1;      // polls in a row that receive it (a burst, an idle run)
    // Kind::pointer: the events, in order (a click is two).
    std::vector<PointerEvent> pointer;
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
    // into the trap, pointer events to the pointer); nothing once the script
    // is used up. F11 and F12 are returned for the host instead.
    HostKey deliverOne();
    // What the next deliverOne returns, without delivering anything.
    HostKey nextHostKey() const;
    // Whether the next event waits for keys in the queue to be taken.
    bool waitsForQueuedKeys() const;
};

} // namespace velmora
