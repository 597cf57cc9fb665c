/*
 * Queues typed keys and pointer events together and paces a host's own key repeat. handOver moves
 * entries from the front into the program's queues; one that cannot go yet stays there and holds
 * back all behind it, which keeps the order. KeyRepeat::produce adds to the same queue, but only
 * once allTaken finds everything consumed.
 */
#include "platform/typed_keys.h"

#include "platform/keyboard.h"
#include "program/program.h"

#include <algorithm>

namespace velmora {

namespace {

// The program has taken every key and heard or dropped every pointer event
// it was given.
bool programQueuesEmpty() {
    return g.platform.keyboard.queueLength == 0 && g.platform.pointer.queueLength == 0;
}

} // namespace

void TypedKeys::type(const KeyAction& action) {
    if (action.keyText.empty() && action.functionKey == 0) return;
    if (typed_.size() < capacity) typed_.push_back(Typed{action, std::nullopt});
}

void TypedKeys::pointerEvent(PointerKind kind, int x, int y, bool shift) {
    if (typed_.empty()) {
        pushPointerEvent(kind, x, y, shift);
        return;
    }
    PointerEvent event;
    event.kind = kind;
    event.x = static_cast<int16_t>(x);
    event.y = static_cast<int16_t>(y);
    event.shift = static_cast<int16_t>(shift ? 1 : 0);
    Typed& last = typed_.back();
    // Only the newest entry is replaced, so a key or click between two motions keeps both.
    // Replacing needs no room and works in a full buffer too.
    if (kind == PointerKind::motion && last.pointer && last.pointer->kind == PointerKind::motion) {
        last.pointer = event;
        return;
    }
    if (typed_.size() < capacity) typed_.push_back(Typed{{}, event});
}

bool TypedKeys::allTaken() const {
    return typed_.empty() && programQueuesEmpty();
}

void TypedKeys::handOver() {
    while (!typed_.empty()) {
        const Typed& next = typed_.front();
        if (next.pointer) {
            const PointerEvent& e = *next.pointer;
            pushPointerEvent(e.kind, e.x, e.y, e.shift != 0);
        } else if (next.action.functionKey) {
            if (!programQueuesEmpty()) return;
            pressFunctionKey(next.action.functionKey);
            typed_.pop_front();
            return;
        } else {
            if (keyQueueFull()) return;
            pushKey(next.action.keyText);
        }
        typed_.pop_front();
    }
}

// Bits 0-2 give the mantissa, bits 3-4 the doublings: code 10 is (8 + 2) * 2 * 4.17 = 83.4 ms.
double typematicPeriodMs(int16_t code) {
    const int mantissa = 8 + (code & 7);
    const int exponent = (code >> 3) & 3;
    return mantissa * (1 << exponent) * 4.17;
}

void KeyRepeat::setCode(int16_t rateCode, double nowMs) {
    code_ = rateCode >= 0 && rateCode < systemRepeat ? rateCode : systemRepeat;
    // A due time still ahead, such as the first delay, is kept; a past one becomes now.
    if (own()) nextMs_ = std::max(nextMs_, nowMs);
}

void KeyRepeat::produce(double nowMs, TypedKeys& typed, const KeyAction& action) {
    if (!own() || nowMs < nextMs_ || !typed.allTaken()) return;
    typed.type(action);
    const double period = typematicPeriodMs(code_);
    // With a period of 100 due at 1000, typing at 1020 gives 1100, typing at 1180 gives 1230.
    nextMs_ = std::max(nextMs_ + period, nowMs + period / 2);
}

std::optional<double> KeyRepeat::nextMs() const {
    if (!own()) return std::nullopt;
    return nextMs_;
}

} // namespace velmora
