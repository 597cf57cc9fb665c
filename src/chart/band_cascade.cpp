/*
 * Copies the element table and constants out of the program state once, then carries a load
 * through the copied elements at a given frequency, so one copy serves many frequencies.
 */
#include "chart/band_cascade.h"

#include "network/element_kinds.h"
#include "network/element_output.h"
#include "network/program_constants.h"
#include "network/table_element.h"
#include "program/program.h"

#include <cstddef>

namespace velmora {

BandCascade bandCascadeOfTables() {
    BandCascade c;
    c.elementCount = elementRowsInUse(g.network.elementCount);
    for (size_t k = 1; k <= static_cast<size_t>(c.elementCount); ++k) {
        const ElementParts parts = tableElementParts(static_cast<int>(k));
        const ElementKindRow* kind =
            elementKindOfLetter(codeCharacter(g.network.elementTable[k][field::kindCode]));
        // Table rows count from 1, the arrays from 0: row 1 lands in slot 0, nearest the load.
        c.outputs[k - 1] = elementOutputOf(kind, parts.connection);
        c.parts[k - 1] = parts;
    }
    c.z0Ohm = g.network.z0Ohm;
    c.pi = pi;
    c.lightSpeed = g.network.lightSpeed;
    return c;
}

Complex bandCascadeEnd(const BandCascade& c, Complex load, double fMHz) {
    const ElementSetting at{c.z0Ohm, fMHz, c.pi, c.lightSpeed};
    Complex node = load;
    // Each element's output is the next one's input, so order matters; with no elements the load
    // returns unchanged.
    for (size_t k = 0; k < static_cast<size_t>(c.elementCount); ++k)
        node = c.outputs[k](c.parts[k], offOpenAndShort(node), at);
    return node;
}

} // namespace velmora
