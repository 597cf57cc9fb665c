/*
 * Picks the function that computes an element's output and nudges an input off the chart's two
 * singular points.
 */
#include "network/element_output.h"

#include "network/lumped_elements.h"
#include "network/network_state.h"

namespace velmora {

Complex offOpenAndShort(Complex before) {
    // Only an exact 1 moves, whatever im holds: 1 - 1e-13 stays as it is.
    if (before.re == 1) before.re = 1 - 1e-12;
    if (before.re == -1) before.re = -1 + 1e-12;
    return before;
}

namespace {

Complex passedThrough(const ElementParts& /*e*/, Complex gammaIn, const ElementSetting& /*at*/) {
    return gammaIn;
}

} // namespace

ElementOutput elementOutputOf(const ElementKindRow* kind, char connection) {
    if (kind != nullptr && kind->ownOutput != nullptr) return kind->ownOutput;
    // kind can still be null here, so the lookup has to accept that.
    const LumpedTransforms& lumped = lumpedTransformsOf(kind);
    if (connection == connectSeries) return lumped.seriesOutput;
    if (connection == connectParallel) return lumped.parallelOutput;
    return passedThrough;
}

} // namespace velmora
