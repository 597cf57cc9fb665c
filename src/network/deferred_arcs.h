#pragma once
// A run's steps whose arcs no one sees. A sweep step or a Monte Carlo trial
// evaluates elements 1..elementCount with one point per arc, and the next
// step erases those points again, so that between two looks at the screen
// only the nodes and the end point count. A deferred step computes them as
// the drawn evaluation does and leaves the arcs of the last drawn step on
// the screen; before anyone may see the screen, the arcs are brought up to
// the last step. Every arc point and end-mark pixel goes by exclusive-or,
// so erasing the drawn step and drawing the last one leaves the screen
// exactly as drawing every step would have.

namespace velmora {

// evaluateCascadeFrom(1) for a run step: its arcs deferred where the screen
// can be caught up exactly (one point per arc on the screen and in the
// step, elements 1..elementCount all drawn), drawn at once otherwise.
void evaluateRunStep();
// The arcs of the last run step drawn, if it was deferred.
void drawDeferredArcs();
// What readPixel(x, y) gives in the chart viewport had every step been drawn.
int readPixelAsDrawn(double x, double y);

} // namespace velmora
