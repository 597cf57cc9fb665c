#pragma once
// The quality factor of an L or C element, held in its row's spare3 field:
// a positive finite number is the element's Q, constant over frequency;
// 0 is an ideal element, and so is anything else a field can hold (a
// negative number, an infinity, NaN — only a foreign file leaves one).

#include <cmath>

namespace velmora {

inline bool isFiniteQuality(double field) {
    return field > 0 && std::isfinite(field);
}

// The Q an element's field stands for; 0 for an ideal element.
inline double elementQuality(double field) {
    return isFiniteQuality(field) ? field : 0;
}

} // namespace velmora
