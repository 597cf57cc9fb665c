/*
 * Gathers row k of the element and parameter tables into one value; k must be a valid row, as
 * nothing here checks it.
 */
#include "network/table_element.h"

#include "network/element_quality.h"
#include "network/network_state.h"
#include "program/program.h"

#include <cstddef>

namespace velmora {

ElementParts tableElementParts(int k) {
    const auto& row = g.network.elementTable[static_cast<size_t>(k)];
    const auto& params = g.network.elementParams[static_cast<size_t>(k)];
    // The braces fill the fields by position, so this order must follow the declaration of
    // ElementParts.
    return {row[field::value],
            params[param::impedanceParam],
            params[param::velocityFactor],
            params[param::attenuationDbPerM],
            codeCharacter(row[field::connectionCode]),
            elementQuality(row[field::spare3])};
}

} // namespace velmora
