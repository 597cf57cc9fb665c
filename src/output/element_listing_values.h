#pragma once
// What both element listings take from one element row: its letters and
// its four values, nudged for printing.

#include "network/element_kinds.h"

namespace velmora {

struct ListedElement {
    char kind = '\0';       // kind letter; '\0' for a code that is no character
    char connection = '\0'; // connection letter or digit, the same way
    double value = 0;
    double attenuationDbPerM = 0;
    double velocityFactor = 0;
    double impedanceParam = 0;
    // The quality factor of an L or C that has a finite one, nudged too;
    // 0 for an ideal element and any other kind.
    double quality = 0;
};

// The format of every number in both listings.
inline constexpr const char* listingFormat = "+#.###^^^^";

// Row k of the element and parameter tables (0..10) with its four values
// nudged by trimForListing in the listings' order, the quality factor last.
ListedElement listedElement(int k);

// Whether the listings show a parameter of the element: those its kind
// reads (none for a code that names no kind).
bool showsParam(char kind, ParamsRead p);

// Whether the listings show the element's quality factor: only where it has
// a finite one, so that an ideal network is listed as it always was.
inline bool showsQuality(const ListedElement& e) {
    return e.quality != 0;
}

} // namespace velmora
