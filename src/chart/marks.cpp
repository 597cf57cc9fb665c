// Construction marks. Not built yet: the commands do nothing.

#include "chart/marks.h"

namespace velmora {

void markPoint() {}
void markCircle() {}
void eraseLastCircle() {}
void eraseMarks() {}

} // namespace velmora
