#pragma once
// The states of the network a user can go back to (ctrl-Z) and forward to
// again (ctrl-Y).
//
// A state is what the network is evaluated from: Z0, f0, the points per arc,
// the element and parameter tables and their count, the start point with its
// form and its measured load. The main loop commits after every pass that
// took a key and left no evaluation pending: a state that differs from the
// last committed one becomes an undo step. A command that makes two steps of
// its own (the optimiser and its rounding) commits between them.

#include "chart/chart_state.h"

namespace velmora {

// The network as it is now, with its rows of the panel as the screen shows
// them.
NetworkSnapshot currentNetworkSnapshot();
// Whether two states evaluate alike (the screen rows are not compared).
bool sameNetwork(const NetworkSnapshot& a, const NetworkSnapshot& b);
// The network becomes s, drawn as building s directly draws it: the arcs,
// the end mark and the start mark of the old network taken off, the new
// ones drawn by an evaluation from element 1, the reference rows and the
// element list put back (an empty image of the list: the list printed from
// the tables; an empty image of the reference rows: they stay); marks, circles, diagrams and the
// panel modes stay; the selection and the readout return to the cursor. Commits nothing.
void showNetworkSnapshot(const NetworkSnapshot& s);

// A state that differs from the last committed one becomes an undo step and
// clears what could be redone. At most historyDepth steps are kept, and
// while the history holds more than historyByteLimit the oldest go.
void commitNetworkChange();
// The bytes the history holds: every state (with its panel images) and every
// measured load it holds, counted once however many states share it.
size_t networkHistoryBytes();
// The current state becomes the committed one, with nothing to undo or redo
// (start-up and restart).
void clearNetworkHistory();
// ctrl-Z and ctrl-Y: the state before the last step, or the one it undid;
// a beep with nothing to undo or redo.
void undoNetworkChange();
void redoNetworkChange();

} // namespace velmora
