// The start point. Not built yet: the commands do nothing.

#include "chart/start_point.h"

namespace velmora {

void startAtCursor() {}
void askStartPoint() {}
void refreshSeriesStart() {}
void refreshParallelStart() {}

} // namespace velmora
