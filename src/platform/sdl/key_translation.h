#pragma once
// The window host's keyboard: SDL's key and text events become key texts in
// the program's queue and presses of the function-key trap, and while a
// repeat rate is in force the host repeats the held key itself at that
// typematic rate. The caller hands in the time, in milliseconds of its own
// clock, so the translation needs neither a window nor SDL started.
//
// Keys: typed characters come from the text events (so the layout and shift
// are respected) as code page 437 bytes; Enter 13, Backspace 8, Tab 9, Esc 27,
// ctrl letters 1..26; the cursor block, and the keypad with Num Lock off, as
// code 0 and the PC scan code; F1..F10 to the trap; F12 to the host.
//
// Type-ahead: what is typed waits, in the order typed, in a buffer of the
// translation's own until the host hands it over at a poll or a key check,
// as the scripted host types a script's keys: key texts while the program's
// queue has room, and a function key only once everything typed before it
// has been taken from the queue (then nothing more at that poll, so the
// poll that presses it finds no key and the program may serve it there).
// A held key repeats only once its last key has been taken, so repeats never
// pile up while the program is busy and a released key stops within one.

#include "platform/headless/key_script.h"
#include "platform/platform_state.h"
#include "platform/typed_keys.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace velmora {

class KeyTranslator {
  public:
    // A key went down, or SDL repeats it. HostKey::f12 for a first press of
    // F12, whose picture the caller takes; the key never reaches the program.
    HostKey keyDown(const SDL_KeyboardEvent& key, double nowMs);
    void keyUp(const SDL_KeyboardEvent& key);
    // The characters typed by the press before it.
    void textInput(const SDL_TextInputEvent& text);
    // The window lost the keyboard: the key held sends no key-up here.
    void forgetHeldKey();

    // Codes 0..31: the host repeats the held key itself at that typematic
    // rate; any other code leaves the repeat to the keyboard.
    void setRepeatCode(int16_t rateCode, double nowMs);
    // The repeat of the held key, when it is due by nowMs and the key's last
    // one has been taken, is typed (one at most: after a stall the rhythm
    // starts afresh).
    void produceRepeats(double nowMs);
    // When the next repeat is due; none while no key repeats by the host.
    std::optional<double> nextRepeatMs() const;

    // A pointer event (platform/pointer.h) in its place among the keys: at
    // once when nothing typed waits here, else after the keys typed before it.
    void pointerEvent(PointerKind kind, int x, int y, bool shift);

    // At a poll or a key check: what was typed goes to the program, in order
    // (see above).
    void handOver();
    // Something typed waits here for the program's queue to take it.
    bool holdingTyped() const { return typed_.holding(); }

    // What the buffer holds at most; keys typed beyond it are lost, as with a
    // full keyboard buffer.
    static constexpr size_t typedCapacity = TypedKeys::capacity;

  private:
    // The key the host repeats itself while a repeat code is in force.
    struct HeldKey {
        SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN; // unknown: no key held
        KeyAction action;
        bool awaitingText = false; // its action comes with the text event that follows
    };

    bool ownRepeat() const { return repeat_.own(); }
    void type(const KeyAction& action);
    void hold(SDL_Scancode scancode, const std::optional<KeyAction>& action, double nowMs);
    HostKey pictureKey(const SDL_KeyboardEvent& key, double nowMs);

    bool dropText_ = false; // the text event of the last press is not a typed character
    KeyRepeat repeat_;
    HeldKey held_;
    TypedKeys typed_; // typed and not yet handed over
};

} // namespace velmora
