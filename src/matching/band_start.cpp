// The start point at a frequency of the optimiser's band: the band's own
// (chart/band_load.h), so that ctrl-O takes the load over the band as the
// band view does.

#include "matching/band_start.h"

#include "chart/band_load.h"

namespace velmora {

Complex startPointAt(double fMHz) {
    return bandLoadAt(fMHz);
}

} // namespace velmora
