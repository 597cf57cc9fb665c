// Chart commands that are not built yet: they do nothing.

#include "chart/element_editor.h"
#include "chart/marks.h"
#include "chart/start_point.h"

namespace velmora {

void editElement() {}
void printElementLine(int) {}
void startAtCursor() {}
void askStartPoint() {}
void refreshSeriesStart() {}
void refreshParallelStart() {}
void markPoint() {}
void markCircle() {}
void eraseLastCircle() {}
void eraseMarks() {}

} // namespace velmora
