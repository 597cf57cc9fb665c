#pragma once
// The element parameter listings: the strip of the selected element over the
// chart (U) and the list of the whole network on the line printer, which the
// hardcopy prints before the picture.

namespace velmora {

// The U command: the selected element's parameters until a key is pressed,
// then the chart strip put back as it was.
void showElementListing();
// Every element with its connection and parameters, then f0 and Z0.
void printElementListing();
// v nudged up by 2 parts in 10000 when the sixth character of its number
// text is "9", before it is printed with four significant digits; any other
// v unchanged.
double trimForListing(double v);

} // namespace velmora
