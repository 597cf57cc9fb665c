// The nudge of the listings and the values of one element row.

#include "output/element_listing_values.h"
#include "output/element_listing.h"

#include "network/element_quality.h"
#include "network/kind_quality.h"
#include "platform/failing_step.h"
#include "platform/number_text.h"
#include "program/program.h"

namespace velmora {

double trimForListing(double v) {
    const NumberText text = numberText(v);
    // The length test comes first, so the sixth character is read only where there is one: "
    // 1.239", counting the sign's blank, has its 9 there and becomes 1.2392478.
    if (text.length < 6 || text.chars[5] != '9') return v;
    double nudged = v;
    assignFinite(nudged, v * 1.0002);
    return nudged;
}

ListedElement listedElement(int k) {
    // No range test is made here: the caller keeps k within both tables, as the printing loop does
    // with 1..listedElementCount().
    const auto row = static_cast<size_t>(k);
    const auto& element = g.network.elementTable[row];
    const auto& params = g.network.elementParams[row];
    ListedElement e;
    e.kind = codeCharacter(element[field::kindCode]);
    e.connection = codeCharacter(element[field::connectionCode]);
    e.value = trimForListing(element[field::value]);
    e.attenuationDbPerM = trimForListing(params[param::attenuationDbPerM]);
    e.velocityFactor = trimForListing(params[param::velocityFactor]);
    e.impedanceParam = trimForListing(params[param::impedanceParam]);
    // For other kinds spare3 is not read and quality keeps its 0, which showsQuality takes as
    // nothing to print.
    if (kindHasQuality(element[field::kindCode]))
        e.quality = trimForListing(elementQuality(element[field::spare3]));
    return e;
}

bool showsParam(char kind, ParamsRead p) {
    const ElementKindRow* row = elementKindOfLetter(kind);
    // The null test must stay in front, since row is dereferenced after it.
    return row != nullptr && row->reads(p);
}

} // namespace velmora
