#pragma once
// The window host: the screen shown in a resizable window with the 4:3 aspect
// of the display it was made for, keys from the keyboard (after the keys of a
// --keys script), waits in real time and the beep on the sound device. F12 is
// the host's own key: it saves a picture of the screen. The title bar shows
// the last run's summary and F12's message. SDL is seen only by the host's
// own sources: window_host.cpp, the key and mouse translations, the choice
// of renderer and the table of SDL's functions, which open() loads from SDL's
// library (sdl_library.h): the program is not linked with SDL, and loads it
// only for a window.

#include "platform/headless/key_script.h"
#include "platform/host.h"

#include <cstdint>
#include <memory>
#include <string>

namespace velmora {

class WindowHost : public Host {
  public:
    // feeder: the keys typed before the user's own (may be empty).
    explicit WindowHost(ScriptFeeder feeder);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window. False, with a one-line message in error, when no
    // window can be had (no display, for example); the host is then unusable.
    bool open(std::string& error);

    void poll() override;
    void pollAnswered(bool foundKey) override;
    void check() override;
    bool checkShowsScreen() override;
    void wait(double seconds) override;
    void beep() override;
    void setKeyboardRepeat(int16_t rateCode) override;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace velmora
