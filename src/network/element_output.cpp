#include "network/element_output.h"

#include "network/lumped_elements.h"
#include "network/network_state.h"

namespace velmora {

Complex offOpenAndShort(Complex before) {
    if (before.re == 1) before.re = 1 - 1e-12;
    if (before.re == -1) before.re = -1 + 1e-12;
    return before;
}

Complex elementOutput(const ElementKindRow* kind, const ElementParts& e, Complex before,
                      const ElementSetting& at) {
    const Complex in = offOpenAndShort(before);
    if (kind != nullptr && kind->ownOutput != nullptr) return kind->ownOutput(e, in, at);
    const LumpedTransforms& lumped = lumpedTransformsOf(kind);
    if (e.connection == connectSeries) return lumped.seriesOutput(e, in, at);
    if (e.connection == connectParallel) return lumped.parallelOutput(e, in, at);
    return in;
}

} // namespace velmora
