#pragma once
// The small images the drawing puts by exclusive-or, each drawn once on the
// chart and captured: the network's own (the trajectory's point, the start
// and the end mark), and the two ways of making one that the chart's marks
// use too.

#include "platform/image.h"

namespace velmora {

// A one-pixel image: drawn at chart point (10,10), captured, chart cleared.
void makePixelImage(Image& img, int colour);
// The 3x3 box outline centred on chart point (10,10), likewise.
void makeBoxImage(Image& img, int colour);
// The trajectory's point, the start mark and the end mark.
void makeNetworkImages();

} // namespace velmora
