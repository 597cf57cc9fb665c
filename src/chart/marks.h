#pragma once
// Construction marks: a marked point, circles, recorded marks. Every mark is
// a pixel put by exclusive-or, so drawing it again takes it off.

namespace velmora {

// Y: the mark image at the mark position.
void markPoint();
// T: the first press marks the centre at the readout point, the second
// draws the circle through the readout point.
void markCircle();
// t: the last circle drawn again (off, or back on).
void eraseLastCircle();
// ^: every recorded mark of the last sweep or Monte Carlo run drawn again.
void eraseMarks();
// The images of a marked point and of a circle's points.
void makeMarkImages();

} // namespace velmora
