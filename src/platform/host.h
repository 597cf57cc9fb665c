#pragma once
// What a host (the window, or the scripted headless runner) does for the
// platform layer. The program itself never talks to a host directly: the
// keyboard, clock and sound services of the platform layer do.

#include <chrono>
#include <cstdint>

namespace velmora {

// Seconds of the steady clock, from some fixed moment.
inline double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Thrown by a host from inside a poll or a wait to end the run at once; main
// catches it and finishes (dumps, exit status). Nothing else throws it.
struct ProgramEnd {
    enum class Reason { scriptEnd, windowClosed };
    Reason reason;
};

class Host {
  public:
    virtual ~Host() = default;
    // Called at every keyboard poll before the key queue is read: the host
    // delivers what has arrived since (typed keys into the queue, function
    // keys into the trap) and may present the screen or end the run.
    virtual void poll() = 0;
    // Called after a poll has been answered, with whether it returned a key.
    virtual void pollAnswered(bool foundKey) = 0;
    // Called at a key check of a running sweep or Monte Carlo run, which only
    // looks for ESC between two of its steps: the host delivers and may end
    // the run as at a poll, but the program is not waiting for a key, so the
    // check never idles and is no empty poll of a program waiting for input.
    virtual void check() = 0;
    // Asked by a running sweep or Monte Carlo run just before a key check:
    // whether that check may show the screen (present a frame, save a
    // picture of it, end the program with the screen as it is). Each step's
    // running display covers the one before, so a run prints it only for a
    // check that shows it, before anything else it prints, and at its end.
    // A host that cannot tell shows every check.
    virtual bool checkShowsScreen() { return true; }
    virtual void wait(double seconds) = 0;
    // The clock the program measures its own bounds of time with (see
    // clockSeconds); real time unless the host keeps time of its own.
    virtual double clockSeconds() { return steadySeconds(); }
    virtual void beep() = 0;
    // rateCode 0..31: the typematic rate to produce while a key is held.
    virtual void setKeyboardRepeat(int16_t rateCode) = 0;
};

} // namespace velmora
