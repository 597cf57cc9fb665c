#pragma once
// The pointer in the main loop. A press in the chart, the drag that follows
// and the release move the cursor to the pointer as the cursor keys would,
// one pixel at a time, and the readout follows at the release, as it follows
// the last of a run of cursor keys. A turn of the wheel over an element's
// list line is that element's regulation key (with Shift the lower-case key
// of its impedance parameter).

#include "platform/platform_state.h"

#include <string>

namespace velmora {

// Acts on the pointer event a main-loop poll heard. True when that was all
// of it; false with key set to the key the event stands for, which the main
// loop then takes as typed.
bool followPointer(const PointerEvent& event, std::string& key);
// A key ends a drag: the cursor follows the pointer no further and the
// readout no longer waits for the release.
void endPointerDrag();

} // namespace velmora
