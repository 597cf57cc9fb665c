#pragma once
// The page's keyboard: the browser's key events (the DOM's key and code
// names) become key texts in the program's queue and presses of the
// function-key trap, and while a repeat rate is in force the page repeats
// the held key itself at that typematic rate. The caller hands in the time,
// in milliseconds of its own clock, so the translation needs no browser.
//
// Keys: typed characters by the key's name, which is the character the
// layout and shift make, as code page 437 bytes; Enter 13, Backspace 8,
// Tab 9, Esc 27; ctrl and a letter its control code, and Alt and a letter
// the same (a browser keeps some ctrl letters for itself, never Alt's);
// the cursor block, and the keypad with Num Lock off, as code 0 and the PC
// scan code; F1..F10 to the trap; F12 to the host.
//
// Type-ahead: what is typed waits, in the order typed, until the host hands
// it over at a poll or a key check: key texts while the program's queue has
// room, and a function key only once everything typed before it has been
// taken from the queue (then nothing more at that poll, so the poll that
// presses it finds no key and the program may serve it there), as a key
// script's keys are typed. A held key repeats only once its last key has
// been taken, so repeats never pile up while the program is busy and a
// released key stops within one.

#include "platform/platform_state.h"
#include "platform/typed_keys.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// One key event of the page, as the browser names it.
struct PageKeyEvent {
    std::string_view key;  // KeyboardEvent.key: "a", "A", "Enter", "F5", "ArrowUp", ...
    std::string_view code; // KeyboardEvent.code, the physical key: "KeyA", "Numpad8", ...
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
    bool repeat = false; // the browser's own repeat of a held key
};

// What a key-down did.
enum class PageKeyUse {
    browser, // no key of the program: the browser may do with it what it does
    program, // the program's (typed, held, or kept from the browser for it)
    picture, // F12: the host saves a picture of the screen
};

// What one key press types (as in the window).
using PageKeyAction = KeyAction;

class PageKeyboard {
  public:
    PageKeyUse keyDown(const PageKeyEvent& event, double nowMs);
    void keyUp(std::string_view code);
    // The page lost the keyboard: the key held sends no key-up here.
    void forgetHeldKey();
    // A key of the page's own buttons: typed as a press of it would be, but
    // never held.
    void type(const PageKeyAction& action);

    // Codes 0..31: the page repeats the held key itself at that typematic
    // rate; any other code leaves the repeat to the browser.
    void setRepeatCode(int16_t rateCode, double nowMs);
    // The repeat of the held key, when it is due by nowMs and the key's last
    // one has been taken, is typed (one at most).
    void produceRepeats(double nowMs);
    // When the next repeat is due; none while no key repeats by the page.
    std::optional<double> nextRepeatMs() const;

    // A pointer event (platform/pointer.h) in its place among the keys.
    void pointerEvent(PointerKind kind, int x, int y, bool shift);

    // At a poll or a key check: what was typed goes to the program, in order.
    void handOver();
    // Something typed waits here for the program's queue to take it.
    bool holdingTyped() const { return typed_.holding(); }

    // What the buffer holds at most; keys typed beyond it are lost, as with
    // a full keyboard buffer.
    static constexpr size_t typedCapacity = TypedKeys::capacity;

  private:
    struct HeldKey {
        std::string code; // empty: no key held
        PageKeyAction action;
    };

    bool ownRepeat() const { return repeat_.own(); }
    // The held key, pressed at nowMs.
    void hold(std::string_view code, const PageKeyAction& action, double nowMs);
    // A key is held that a repeat would type.
    bool repeating() const;

    KeyRepeat repeat_;
    HeldKey held_;
    TypedKeys typed_; // typed and not yet handed over
};

} // namespace velmora
