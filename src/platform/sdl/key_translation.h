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

#include "platform/headless/key_script.h"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

// What one key press does: a key text for the queue, or a function key for
// the trap; neither for a press that only suppresses its character.
struct KeyAction {
    std::string keyText;
    int functionKey = 0; // 1..10
};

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
    // The repeats of the held key that are due by nowMs join the queue.
    void produceRepeats(double nowMs);

  private:
    // Repeat-rate code 32: the keyboard's own repeat is left alone.
    static constexpr int16_t systemRepeat = 32;

    // The key the host repeats itself while a repeat code is in force.
    struct HeldKey {
        SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN; // unknown: no key held
        KeyAction action;
        bool awaitingText = false; // its action comes with the text event that follows
        double nextRepeatMs = 0;
    };

    bool ownRepeat() const { return repeatCode_ < systemRepeat; }
    double repeatPeriodMs() const;
    void hold(SDL_Scancode scancode, const std::optional<KeyAction>& action, double nowMs);
    HostKey pictureKey(const SDL_KeyboardEvent& key, double nowMs);

    bool dropText_ = false; // the text event of the last press is not a typed character
    int16_t repeatCode_ = systemRepeat;
    HeldKey held_;
};

} // namespace velmora
