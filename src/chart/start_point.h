#pragma once
// The start point: at the cursor (F9) or typed in one of its forms (I), and
// its refresh when f0 changes.

namespace velmora {

// F9: the cursor's reflection coefficient becomes the start point.
void startAtCursor();
// I: the form question, then one of the three forms, then setStartPoint.
void askStartPoint();
// The forms of the I dialog; each leaves the new point as the readout point.
void askReflectionStart();
void askImpedanceStart();
void askAdmittanceStart();
// The start point of a series (modes 2, 3) or parallel (modes 4, 5) C or L
// at the current f0.
void refreshSeriesStart();
void refreshParallelStart();
// The readout point becomes the start point: marker, node row 0, the
// trajectory and the readout.
void setStartPoint();
// The prompt area cleared and the shown |r| and phi printed in it, as F9
// shows them.
void showStartReflection();
// The start marker put by exclusive-or at its recorded pixel: on, or off
// again.
void putStartMarker();

} // namespace velmora
