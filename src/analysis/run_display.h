#pragma once
// What a sweep and a Monte Carlo run share on the screen and the keyboard:
// the hidden cursor, the ESC hint, the running display, the prompt area put
// back, the ESC check.
//
// The running display of a step (a sweep's mark number K, f0 and the readout
// of a start point that stays put; a trial's number and K) covers the one of
// the step before, so only the last one before the screen is looked at can
// ever be seen. A step holds it instead of printing it, and it is printed
// before a key check that may show the screen (see checkShowsScreen), before
// anything else the run prints or asks, and at the run's end: the screen is
// then exactly as if every step had printed its own. A step's arcs are held
// the same way (network/deferred_arcs.h) and drawn at the same moments.

namespace velmora {

// The ESC hint at row 24 in colour 14; the text colour back to 15.
void showEscapeHint();
// The mark count cleared and the cursor hidden while the run lasts.
void beginRunMarks();
// The held display printed, the hint wiped, the cursor shown again, the
// prompt area as it was before the dialog and the configured points per arc.
void endRunDisplay();
// A waiting key taken: true for ESC, any other key is discarded. The held
// display is printed first when the check may show the screen.
bool escapePressed();

// f0 at row 2, as the sweep shows it.
void printDesignFrequency();
// A sweep step's K and f0 printed at once.
void printSweepStep(double markNumber);
// A sweep step's display held: K, f0 as it is now and the readout of the
// start point at that f0.
void holdSweepStep(double markNumber);
// A Monte Carlo trial's display held: its number and K.
void holdTrial(double trial, double markNumber);
// The held arcs drawn and the held display printed, if there is one; a sweep
// step's with its own f0 (f0 is as it was again afterwards).
void showHeldDisplay();

} // namespace velmora
