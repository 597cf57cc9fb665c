/*
 * Scans the element rows in use for a finite Q, and turns the cascade's transducer gain into a
 * loss in dB.
 */
#include "network/network_loss.h"

#include "network/element_kinds.h"
#include "network/element_quality.h"
#include "network/lumped_elements.h"
#include "network/network_state.h"
#include "network/two_port.h"
#include "program/program.h"

#include <cmath>
#include <cstddef>

namespace velmora {

bool networkHasFiniteQuality() {
    for (int k = 1; k <= elementRowsInUse(g.network.elementCount); ++k) {
        const auto& row = g.network.elementTable[static_cast<size_t>(k)];
        const ElementKindRow* kind = elementKindOf(row[field::kindCode]);
        // A finite spare3 counts only where the kind takes a Q.
        if (lumpedTransformsOf(kind).takesQuality && isFiniteQuality(row[field::spare3]))
            return true;
    }
    return false;
}

double networkLossDb() {
    // A gain of 0.5 gives about 3.01 dB, a gain of 0 infinity.
    return -10 * std::log10(networkTransducerLoss().gain);
}

} // namespace velmora
