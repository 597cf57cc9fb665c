#pragma once
// The question of a band in the prompt area: its lower and upper frequency
// in MHz, as the band view and the band dialogs ask it.

#include <optional>

namespace velmora {

struct BandEdges {
    double lowMHz = 0;
    double highMHz = 0;
};

// A lower frequency that is no positive number, and an upper one not above
// the lower, are asked again; an empty lower answer gives none.
std::optional<BandEdges> askBandEdges();

} // namespace velmora
