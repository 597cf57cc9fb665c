#pragma once
// The pointer: the mouse's button, motion and wheel events in screen pixels,
// which the hosts deliver and only the main loop acts on. An event keeps its
// place among the keys typed around it: it waits behind the keys typed
// before it, and the first poll or key check that finds no key before it
// decides it — the main loop's poll hears it (and takes no key that time),
// any other drops it. An event that arrives with no key before it is decided
// at once: outside the main loop's poll (in a question, a wait, a run) it is
// dropped.

#include "platform/platform_state.h"

namespace velmora {

// Host side: an event at screen pixel (x, y). Kept only when it can still be
// heard; a motion right after a motion replaces it.
void pushPointerEvent(PointerKind kind, int x, int y, bool shift);

// The main loop, around its poll: pointer events are heard while it listens.
void listenToPointer(bool listening);
// The main loop, after a poll that found no key: the event that poll heard.
bool takePointerEvent(PointerEvent& event);

// The keyboard, at every poll and key check once the host has delivered:
// decides the events with no key before them; true when one was heard, so
// that the poll takes no key this time.
bool pointerEventHeard();

// The program says where the pointer is a crosshair: screen pixels x1..x2,
// y1..y2 (the chart); the window host shows it there.
void setPointerCrosshairArea(int x1, int y1, int x2, int y2);
bool pointerCrosshairAt(int x, int y);

} // namespace velmora
