#pragma once
// What a sweep and a Monte Carlo run share on the screen and the keyboard:
// the hidden cursor, the ESC hint, the prompt area put back, the ESC check.

namespace velmora {

// The ESC hint at row 24 in colour 14; the text colour back to 15.
void showEscapeHint();
// The mark count cleared and the cursor hidden while the run lasts.
void beginRunMarks();
// The hint wiped, the cursor shown again, the prompt area as it was before
// the dialog and the configured points per arc.
void endRunDisplay();
// A waiting key taken: true for ESC, any other key is discarded.
bool escapePressed();

} // namespace velmora
