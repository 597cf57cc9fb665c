#pragma once
// Z0, f0, the element whose output the readout shows, and the points per arc.

namespace velmora {

void askReferenceImpedance();
void askDesignFrequency();
void applyDesignFrequency();
void selectNextElement();
// A readout that shows an element's output goes back to the cursor.
void returnReadoutToCursor();
void selectCursor();
void askPointsPerArc();

} // namespace velmora
