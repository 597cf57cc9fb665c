#pragma once
// Data of the printed and drawn outputs.

#include "platform/image.h"

#include <array>
#include <cstdint>
#include <string>

namespace velmora {

struct OutputState {
    Image listingAreaImage;               // chart strip under the element listing
    std::array<int16_t, 11> bitWeights{}; // 2^k for k = 0..7, entries 8..10 stay 0
    int16_t bigPicture = 0; // laser hardcopy: 0 whole screen at 300 dpi, 1 chart at 150
    std::string dataPath;   // of kvx.cfg, put in front of every network file name
    std::string signature;  // first line of every network file
};

} // namespace velmora
