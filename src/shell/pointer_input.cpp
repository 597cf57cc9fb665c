// The pointer's events turned into cursor moves and regulation keys.

#include "shell/pointer_input.h"

#include "chart/cursor_readout.h"
#include "chart/element_panel.h"
#include "program/program.h"
#include "shell/key_map.h"
#include "ui/screen_layout.h"

namespace velmora {

namespace {

bool inChart(const PointerEvent& event) {
    return event.x >= chartViewLeft && event.x <= chartViewRight && event.y >= chartViewTop &&
           event.y <= chartViewBottom;
}

// The cursor pixel is drawn in the chart viewport, whose origin is its
// corner: the cursor goes to the pixel under the pointer.
void cursorToPointer(const PointerEvent& event) {
    moveCursorToward(event.x - chartViewLeft, event.y - chartViewTop);
    g.shell.cursorMoved = 1;
}

} // namespace

bool followPointer(const PointerEvent& event, std::string& key) {
    ShellState& shell = g.shell;
    switch (event.kind) {
    case PointerKind::press:
        if (!inChart(event)) return true;
        shell.pointerDrag = 1;
        cursorToPointer(event);
        return true;
    case PointerKind::motion:
        // Beyond the chart the cursor stops at its edge, as the keys stop it.
        if (shell.pointerDrag == 1) cursorToPointer(event);
        return true;
    case PointerKind::release:
        if (shell.pointerDrag == 0) return true;
        cursorToPointer(event);
        shell.pointerDrag = 0;
        shell.cursorMoved = 0;
        readoutAtCursor();
        return true;
    case PointerKind::wheelUp:
    case PointerKind::wheelDown: {
        const int k = elementAtListPixel(event.x, event.y);
        if (k == 0) return true;
        key =
            std::string(1, regulationKey(k, event.kind == PointerKind::wheelUp, event.shift != 0));
        return false;
    }
    }
    return true;
}

void endPointerDrag() {
    g.shell.pointerDrag = 0;
}

} // namespace velmora
