// Waits, the clock, the beep and the chance source.

#include "platform/timing.h"

#include "platform/host.h"
#include "program/program.h"

namespace velmora {

void waitSeconds(double seconds) {
    if (g.platform.host && seconds > 0) g.platform.host->wait(seconds);
}

double clockSeconds() {
    if (g.platform.host) return g.platform.host->clockSeconds();
    return steadySeconds();
}

void beep() {
    if (g.platform.host) g.platform.host->beep();
}

double randomUniform() {
    // A 64-bit linear congruential step; the top 53 bits give the fraction.
    uint64_t& s = g.platform.chance.state;
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(s >> 11) * (1.0 / 9007199254740992.0);
}

} // namespace velmora
