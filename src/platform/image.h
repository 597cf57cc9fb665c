#pragma once
// A captured rectangle of screen pixels, kept as colour indices.

#include <cstdint>
#include <vector>

namespace velmora {

struct Image {
    int16_t width = 0;           // pixels per row
    int16_t height = 0;          // rows
    std::vector<uint8_t> pixels; // width * height colour indices, row by row
};

} // namespace velmora
