#pragma once
// The label of a lossy L or C under its slot of the schematic: its quality
// factor in at most six characters, the width a slot gives a text.

#include <string>

namespace velmora {

inline constexpr int qualityLabelWidth = 6;

// "Q=" and the Q to as many significant digits, up to three, as fit
// ("Q=37.5", "Q=100", "Q=.333", "Q=1234", "Q=3E4"); then "Q" alone before
// it ("Q2E308"); a Q below 1E-99 is "Q<E-99". q is a positive finite
// number.
std::string qualityLabel(double q);

} // namespace velmora
