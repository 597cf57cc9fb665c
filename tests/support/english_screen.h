#pragma once
// Test support for the layers below the chart: the English screen as after
// start-up, with the network's small images.

namespace velmora::test {

// Language E with its texts, the frame, the key legend and the network's
// small images; Z0, f0 and 20 points per arc. No overlay, no cursor.
void englishScreen(double z0Ohm, double f0MHz);

} // namespace velmora::test
