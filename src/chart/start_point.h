#pragma once
// The start point: at the cursor (F9) or typed in one of its forms (I), and
// its refresh when f0 changes.

namespace velmora {

void startAtCursor();
void askStartPoint();
void refreshSeriesStart();
void refreshParallelStart();

} // namespace velmora
