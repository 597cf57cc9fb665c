#pragma once
// Which kinds of element have a quality factor, and the Q the session gives
// the new elements of such a kind (the element kinds' sessionQuality).

namespace velmora {

// Whether an element of kind code `kindCode` has a quality factor (L and C).
bool kindHasQuality(double kindCode);

// The Q a new element of kind code `kindCode` gets in this session; 0 (an
// ideal element) for a kind without a quality factor.
double sessionQualityOf(double kindCode);

} // namespace velmora
