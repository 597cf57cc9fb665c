#pragma once
// What a host has typed and the program has not yet been given: key texts,
// function-key presses and pointer events, in the order they were made. Both
// interactive hosts (the window and the page) keep one, so that keys typed
// ahead reach the program exactly as a key script's would, and share the
// typematic rates of their own key repeat.

#include "platform/pointer.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace velmora {

// What one key press types: a key text for the queue, or a function key for
// the trap; neither for a press that types nothing.
struct KeyAction {
    std::string keyText;
    int functionKey = 0; // 1..10
};

class TypedKeys {
  public:
    // What the buffer holds at most; keys typed beyond it are lost, as with
    // a full keyboard buffer.
    static constexpr size_t capacity = 4096;

    // A press joins the buffer (one that types nothing is dropped).
    void type(const KeyAction& action);
    // A pointer event in its place among the keys: at once when nothing
    // typed waits here, else after the keys typed before it. A motion right
    // after a motion only moves on, so that a long drag does not fill the
    // buffer.
    void pointerEvent(PointerKind kind, int x, int y, bool shift);
    // At a poll or a key check: keys go into the program's queue while it
    // has room; a function key is pressed only once the program has taken
    // everything before it, and nothing more is handed over at that poll.
    void handOver();
    // Something typed waits here for the program's queue to take it.
    bool holding() const { return !typed_.empty(); }
    // Everything typed has reached the program and been taken from its
    // queues.
    bool allTaken() const;

  private:
    struct Typed {
        KeyAction action;
        std::optional<PointerEvent> pointer;
    };
    std::deque<Typed> typed_; // oldest first
};

// How long a key is held before a host's own repeat starts.
inline constexpr double repeatDelayMs = 250;

// The period of the typematic rate `code` (0..31): code 0 is about 30
// repeats a second, code 31 two.
double typematicPeriodMs(int16_t code);

// The repeat a host makes itself for the key held, while a repeat-rate code
// 0..31 is in force (code 32 leaves the repeat to the system's keyboard).
// One repeat at a time: it is typed only once the program has taken the
// key's last one, so a busy program finds a single repeat waiting, not a
// pile, and letting go of the key stops it within one. The rhythm keeps the
// rate while the program keeps up; a repeat that had to wait restarts it, at
// least half a period before the next, so that the program finds the
// keyboard empty in between and the chart follows the key. The host keeps
// which key is held.
class KeyRepeat {
  public:
    static constexpr int16_t systemRepeat = 32;

    // A code outside 0..31 is 32. A key held since before starts repeating
    // now, not with the repeats it would have made so far.
    void setCode(int16_t rateCode, double nowMs);
    bool own() const { return code_ < systemRepeat; }
    // A key pressed at nowMs first repeats after the delay.
    void start(double nowMs) { nextMs_ = nowMs + repeatDelayMs; }
    // The held key's action typed when a repeat is due by nowMs and the
    // program has taken everything typed (one at most).
    void produce(double nowMs, TypedKeys& typed, const KeyAction& action);
    // When the next repeat is due; none while the system repeats.
    std::optional<double> nextMs() const;

  private:
    int16_t code_ = systemRepeat;
    double nextMs_ = 0;
};

} // namespace velmora
