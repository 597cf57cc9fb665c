// The pointer's events, in order with the keys.

#include "platform/pointer.h"

#include "program/program.h"

#include <algorithm>

namespace velmora {

namespace {

PointerState& pointer() {
    return g.platform.pointer;
}

// The keys typed so far: those taken and those still in the queue.
uint32_t keysTyped() {
    const KeyboardState& k = g.platform.keyboard;
    return k.keysTaken + static_cast<uint32_t>(k.queueLength);
}

PointerEvent& slot(int i) {
    PointerState& p = pointer();
    return p.queue[static_cast<size_t>((p.queueHead + i) % pointerQueueCapacity)];
}

// The first event, when no key is before it.
PointerEvent* firstWithoutKeyBefore() {
    if (pointer().queueLength == 0) return nullptr;
    PointerEvent& first = slot(0);
    return first.keysBefore <= g.platform.keyboard.keysTaken ? &first : nullptr;
}

void dropFirst() {
    PointerState& p = pointer();
    p.queueHead = static_cast<int16_t>((p.queueHead + 1) % pointerQueueCapacity);
    --p.queueLength;
}

int16_t clamped(int v, int limit) {
    return static_cast<int16_t>(std::clamp(v, 0, limit - 1));
}

} // namespace

void pushPointerEvent(PointerKind kind, int x, int y, bool shift) {
    PointerState& p = pointer();
    const uint32_t keysBefore = keysTyped();
    // With no key before it the event is decided now, and only the main
    // loop's poll hears it.
    if (keysBefore == g.platform.keyboard.keysTaken && p.listening == 0) return;
    PointerEvent event{kind, clamped(x, screenWidth), clamped(y, screenHeight),
                       static_cast<int16_t>(shift ? 1 : 0), keysBefore};
    // Moving the cursor to one place and then to the next leaves it as a
    // move to the next alone does, so a motion after a motion only updates
    // it and a long drag does not fill the queue.
    if (p.queueLength > 0) {
        PointerEvent& last = slot(p.queueLength - 1);
        if (kind == PointerKind::motion && last.kind == PointerKind::motion &&
            last.keysBefore == keysBefore) {
            last = event;
            return;
        }
    }
    if (p.queueLength >= pointerQueueCapacity) return;
    slot(p.queueLength) = event;
    ++p.queueLength;
}

void listenToPointer(bool listening) {
    pointer().listening = listening ? 1 : 0;
}

bool takePointerEvent(PointerEvent& event) {
    const PointerEvent* first = firstWithoutKeyBefore();
    if (!first) return false;
    event = *first;
    dropFirst();
    return true;
}

bool pointerEventHeard() {
    if (pointer().listening != 0) return firstWithoutKeyBefore() != nullptr;
    while (firstWithoutKeyBefore()) dropFirst();
    return false;
}

void setPointerCrosshairArea(int x1, int y1, int x2, int y2) {
    PointerState& p = pointer();
    p.crosshairX1 = static_cast<int16_t>(x1);
    p.crosshairY1 = static_cast<int16_t>(y1);
    p.crosshairX2 = static_cast<int16_t>(x2);
    p.crosshairY2 = static_cast<int16_t>(y2);
}

bool pointerCrosshairAt(int x, int y) {
    const PointerState& p = pointer();
    return x >= p.crosshairX1 && x <= p.crosshairX2 && y >= p.crosshairY1 && y <= p.crosshairY2;
}

} // namespace velmora
