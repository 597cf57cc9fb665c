#pragma once
// The start point at a frequency of the band, as a sweep step puts it there:
// a point given as Γ or as R + jX (G + jB) stays where it is (or follows as
// the element the band view's answer chose), the forms with a C or an L and
// a measured load follow the frequency.

#include "network/complex.h"

namespace velmora {

// Γ of the start point at fMHz, for the start as it stands at f0 (node row
// 0 and its form). Draws nothing and changes nothing.
Complex startPointAt(double fMHz);

} // namespace velmora
