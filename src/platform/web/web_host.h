#pragma once
// The page host: the program in a browser page. The screen is shown in the
// page's canvas with the 4:3 aspect of the display it was made for, keys
// come from the canvas (after the keys of a script, as in the window), the
// page's own buttons type the keys a browser keeps for itself, and the
// program's polls and waits give the browser its turn (the page build is
// compiled with emscripten's Asyncify, so a wait suspends the program and
// resumes it later). F12 saves a picture of the screen through the browser,
// and the page title shows the program's title. Only the page's own sources
// see emscripten: this host and the page's script (page.js, page_library.js).

#include "platform/headless/key_script.h"
#include "platform/host.h"

#include <cstdint>
#include <memory>

namespace velmora {

class WebHost : public Host {
  public:
    // feeder: the keys typed before the user's own (may be empty).
    explicit WebHost(ScriptFeeder feeder);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Takes the canvas's keys and shows the first frame.
    void open();

    void poll() override;
    void pollAnswered(bool foundKey) override;
    void check() override;
    bool checkShowsScreen() override;
    void wait(double seconds) override;
    void beep() override;
    void setKeyboardRepeat(int16_t rateCode) override;

    struct State;

  private:
    std::unique_ptr<State> state_;
};

} // namespace velmora
