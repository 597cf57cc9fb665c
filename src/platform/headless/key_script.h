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

// Reads a script's events in order, one at a time, with the idle polls
// between keys: idle runs in a row, and the poll between two keys, come as one
// idle event. The hosts read each event as it is delivered, so a script costs
// no memory beyond its own text, however many keys it types.
struct ScriptReader {
    size_t at = 0;           // the next byte of the script to read
    bool lastWasKey = false; // the next key follows an empty poll
    bool holding = false;    // `held` is read already: the key after an idle run
    ScriptEvent held;

    // The next event of `script` (the same text at every call). False at the
    // end of the script, and at a token that does not parse, with a message
    // naming it in `error`.
    bool next(std::string_view script, ScriptEvent& event, std::string& error);
};

// Whether the whole script parses; when not, a message naming the offending
// token.
bool checkKeyScript(std::string_view script, std::string& error);

// Every event of a script (to look at its shape). False with a message naming
// the offending token for a script that does not parse.
bool parseKeyScript(std::string_view script, std::vector<ScriptEvent>& events, std::string& error);

// Delivers a script one event per poll, reading it as it goes.
class ScriptFeeder {
  public:
    ScriptFeeder() = default;
    // A script that parses (checkKeyScript); one that does not ends where its
    // first bad token stands.
    explicit ScriptFeeder(std::string script);

    bool finished() const { return finished_; }
    // Deliver the next event to the keyboard (a key into the queue, F1..F10
    // into the trap, pointer events to the pointer); nothing once the script
    // is used up. F11 and F12 are returned for the host instead.
    HostKey deliverOne();
    // What the next deliverOne returns, without delivering anything.
    HostKey nextHostKey() const;
    // Whether the next event waits for keys in the queue to be taken.
    bool waitsForQueuedKeys() const;

  private:
    void readNext();

    std::string script_;
    ScriptReader reader_;
    ScriptEvent event_;         // the event now being delivered
    long deliveredOfEvent_ = 0; // how many of its count have been delivered
    bool finished_ = true;
};

} // namespace velmora
