#pragma once
// The signals that end the program from outside (a terminal's hang-up,
// interrupt or quit, a plain kill) held while a file is written that must be
// whole or not at all: such a signal then ends the program once the file is
// complete, instead of leaving half a line or a half-written new file.

#include <signal.h>

namespace velmora {

class EndingSignalsHeld {
  public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

  private:
    sigset_t before_{};
};

} // namespace velmora
