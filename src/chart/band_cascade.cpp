#include "chart/band_cascade.h"

#include "network/element_kinds.h"
#include "network/element_output.h"
#include "network/program_constants.h"
#include "program/program.h"

#include <cstddef>

namespace velmora {

BandCascade bandCascadeOfTables() {
    BandCascade c;
    c.elementCount = elementRowsInUse(g.network.elementCount);
    for (size_t k = 1; k <= static_cast<size_t>(c.elementCount); ++k) {
        const auto& row = g.network.elementTable[k];
        const auto& params = g.network.elementParams[k];
        const char connection = codeCharacter(row[field::connectionCode]);
        const ElementKindRow* kind = elementKindOfLetter(codeCharacter(row[field::kindCode]));
        c.outputs[k - 1] = elementOutputOf(kind, connection);
        c.parts[k - 1] = {row[field::value], params[param::impedanceParam],
                          params[param::velocityFactor], params[param::attenuationDbPerM],
                          connection};
    }
    c.z0Ohm = g.network.z0Ohm;
    c.pi = pi;
    c.lightSpeed = g.network.lightSpeed;
    return c;
}

Complex bandCascadeEnd(const BandCascade& c, Complex load, double fMHz) {
    const ElementSetting at{c.z0Ohm, fMHz, c.pi, c.lightSpeed};
    Complex node = load;
    for (size_t k = 0; k < static_cast<size_t>(c.elementCount); ++k)
        node = c.outputs[k](c.parts[k], offOpenAndShort(node), at);
    return node;
}

} // namespace velmora
