#pragma once
// Z0, f0, the element whose output the readout shows, and the points per arc.

namespace velmora {

void askReferenceImpedance();
void askDesignFrequency();
void applyDesignFrequency();
void selectNextElement();
void selectCursor();
void askPointsPerArc();

} // namespace velmora
