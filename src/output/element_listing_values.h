#pragma once
// What both element listings take from one element row: its letters and
// its four values, nudged for printing.

namespace velmora {

struct ListedElement {
    char kind = '\0';       // kind letter; '\0' for a code that is no character
    char connection = '\0'; // connection letter or digit, the same way
    double value = 0;
    double attenuationDbPerM = 0;
    double velocityFactor = 0;
    double impedanceParam = 0;
};

// The format of every number in both listings.
inline constexpr const char* listingFormat = "+#.###^^^^";

// Row k of the element and parameter tables (0..10) with its four values
// nudged by trimForListing in the listings' order.
ListedElement listedElement(int k);

inline bool showsImpedanceParam(char kind) {
    return kind == 'T' || kind == 'Z';
}
inline bool showsLineParams(char kind) {
    return kind == 'T';
}

} // namespace velmora
