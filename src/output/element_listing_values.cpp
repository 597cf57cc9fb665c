// The nudge of the listings and the values of one element row.

#include "output/element_listing_values.h"
#include "output/element_listing.h"

#include "platform/failing_step.h"
#include "platform/number_text.h"
#include "program/program.h"

namespace velmora {

namespace {

// The character a code of the element table stands for; codes that are no
// character at all (a damaged file) stand for none.
char codeCharacter(double code) {
    if (!(code >= 0 && code < 256)) return '\0';
    return static_cast<char>(static_cast<unsigned char>(code));
}

} // namespace

double trimForListing(double v) {
    const NumberText text = numberText(v);
    if (text.length < 6 || text.chars[5] != '9') return v;
    double nudged = v;
    assignFinite(nudged, v * 1.0002);
    return nudged;
}

ListedElement listedElement(int k) {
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
    return e;
}

} // namespace velmora
