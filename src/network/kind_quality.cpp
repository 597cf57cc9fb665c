// The quality factor by kind of element.

#include "network/kind_quality.h"

#include "network/element_kinds.h"
#include "program/program.h"

namespace velmora {

bool kindHasQuality(double kindCode) {
    const ElementKindRow* kind = elementKindOf(kindCode);
    return kind != nullptr && kind->sessionQuality != nullptr;
}

double sessionQualityOf(double kindCode) {
    if (!kindHasQuality(kindCode)) return 0;
    return g.network.*elementKindOf(kindCode)->sessionQuality;
}

} // namespace velmora
