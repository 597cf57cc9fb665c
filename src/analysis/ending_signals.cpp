/*
 * Blocks four signals in the calling thread while the object lives; the destructor restores the
 * saved mask, so nested objects unwind correctly.
 */
#include "analysis/ending_signals.h"

#include <pthread.h>

#include <initializer_list>

namespace velmora {

EndingSignalsHeld::EndingSignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &before_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

} // namespace velmora
