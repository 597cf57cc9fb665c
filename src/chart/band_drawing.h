#pragma once
// The band view's picture: the locus joined point to point, the start
// point's own locus dotted where it follows the frequency, a small cross at
// both band edges and at f0 inside the band, ticks at up to eight round
// frequencies each labelled in MHz where its label fits inside the chart
// viewport clear of the others. Every pixel goes on the screen once, by
// exclusive-or in the view's colour, so putting the same pixels again
// restores the chart exactly.

#include "chart/band_cascade.h"

#include <array>
#include <string>

namespace velmora {

// Below 8, so that a pixel of the view never changes whether a run's end
// point takes a mark there (the arc point's 15 over it still reads 8 or
// more where it did without the view, and below 8 where it did not).
inline constexpr int bandViewColour = 3;
inline constexpr int bandMaxTicks = 8;

// The tick spacing: the smallest 1, 2 or 5 times a power of ten MHz that
// puts at most bandMaxTicks multiples of it inside the band (edges
// included); 0 for a band that has none.
double bandTickSpacing(double lowMHz, double highMHz);
struct BandTicks {
    std::array<double, bandMaxTicks> fMHz{}; // increasing
    int count = 0;
};
// The tick frequencies in that spacing.
BandTicks bandTickFrequencies(double lowMHz, double highMHz);

// A label's box on the chart, in chart pixels.
struct LabelBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string text;
};

struct BandLabels {
    std::array<LabelBox, bandMaxTicks> boxes{};
    int count = 0;
};
// The pixels of the view from the locus in g.chart.band into its drawn
// list, and the labels placed.
BandLabels collectBandPixels(const BandCascade& cascade);
// Every pixel of the drawn list put once by exclusive-or (drawing or
// erasing it).
void putBandPixels();

} // namespace velmora
