#pragma once
// Z0, f0, the element whose output the readout shows, and the points per arc.

namespace velmora {

void askReferenceImpedance();
void askDesignFrequency();
void applyDesignFrequency();
// False for a start point that stays where it is whatever f0 (given as Γ or
// at the cursor): applyDesignFrequency then evaluates the network and ends
// with showStartReadout, which a run that shows its readout only now and then
// may leave for later. True also for a start mode that nothing refreshes.
bool startFollowsFrequency();
// The cursor selected and the readout of the start point.
void showStartReadout();
void selectNextElement();
// A readout that shows an element's output goes back to the cursor.
void returnReadoutToCursor();
void selectCursor();
// The selection and the readout back at the cursor, whatever they showed.
void selectCursorWithReadout();
void askPointsPerArc();

} // namespace velmora
