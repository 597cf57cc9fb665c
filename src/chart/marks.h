#pragma once
// Construction marks: a marked point, circles, recorded marks.

namespace velmora {

void markPoint();
void markCircle();
void eraseLastCircle();
void eraseMarks();

} // namespace velmora
