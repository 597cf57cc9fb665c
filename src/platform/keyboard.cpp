// The keyboard queue, the function-key trap and the repeat rate.

#include "platform/keyboard.h"

#include "platform/host.h"
#include "platform/pointer.h"
#include "program/program.h"

namespace velmora {

namespace {

KeyboardState& keyboard() {
    return g.platform.keyboard;
}

bool validFunctionKey(int n) {
    return n >= 1 && n <= functionKeyCount;
}

// The queue is a ring: queueHead is the next key out and queueLength how many follow from there.
// An empty text means no key, which is why pushKey refuses empty texts.
std::string takeQueuedKey() {
    KeyboardState& k = keyboard();
    if (k.queueLength == 0) return {};
    std::string key = std::move(k.queue[static_cast<size_t>(k.queueHead)]);
    k.queueHead = static_cast<int16_t>((k.queueHead + 1) % keyQueueCapacity);
    --k.queueLength;
    ++k.keysTaken;
    return key;
}

// The n-th key of the queue, counted from the next one handed out.
std::string& queuedKey(int n) {
    KeyboardState& k = keyboard();
    return k.queue[static_cast<size_t>((k.queueHead + n) % keyQueueCapacity)];
}

} // namespace

std::string pollKey() {
    Host* host = g.platform.host;
    if (host) host->poll();
    // A pointer event the main loop hears comes before the keys typed after it.
    const bool pointerHeard = pointerEventHeard();
    // When a pointer event is heard the queue is left alone and the key waits for a later poll.
    // The caller then gets an empty text, yet the host is told that the poll found something.
    std::string key = pointerHeard ? std::string() : takeQueuedKey();
    if (host) host->pollAnswered(pointerHeard || !key.empty());
    return key;
}

// Unlike pollKey, this never calls pollAnswered, so the host does not count it as a poll.
std::string checkKey() {
    if (Host* host = g.platform.host) host->check();
    pointerEventHeard(); // a run hears none: the events before the next key go
    return takeQueuedKey();
}

bool checkEscapeKey() {
    if (Host* host = g.platform.host) host->check();
    pointerEventHeard(); // as in a run: the events before the next key go
    KeyboardState& k = keyboard();
    // Only the first ESC is taken; a second one stays queued. With a, ESC, b waiting, b moves into
    // the slot of ESC, the last slot is cleared and the length drops from 3 to 2.
    for (int i = 0; i < k.queueLength; ++i) {
        if (queuedKey(i) != "\x1b") continue;
        // The keys behind it close up.
        for (int j = i; j + 1 < k.queueLength; ++j) queuedKey(j) = std::move(queuedKey(j + 1));
        queuedKey(k.queueLength - 1).clear();
        --k.queueLength;
        ++k.keysTaken;
        return true;
    }
    return false;
}

bool checkShowsScreen() {
    Host* host = g.platform.host;
    return host == nullptr || host->checkShowsScreen();
}

void setRunEndless(bool endless) {
    keyboard().runEndless = endless ? 1 : 0;
}

// There is no wait in this loop itself: any pause comes from the host's poll, which can also leave
// the loop by throwing ProgramEnd.
std::string readKey() {
    for (;;) {
        std::string key = pollKey();
        if (!key.empty()) return key;
    }
}

void pushKey(std::string_view keyText) {
    KeyboardState& k = keyboard();
    if (keyText.empty() || k.queueLength >= keyQueueCapacity) return;
    // The first free slot, wrapped round the ring: with the head in the last slot and two keys
    // queued, the tail is slot 1.
    const int tail = (k.queueHead + k.queueLength) % keyQueueCapacity;
    k.queue[static_cast<size_t>(tail)] = std::string(keyText);
    ++k.queueLength;
}

bool keyQueueEmpty() {
    return keyboard().queueLength == 0;
}

bool keyQueueFull() {
    return keyboard().queueLength >= keyQueueCapacity;
}

// The mark is a flag, not a count: two presses before a service point are served once.
void pressFunctionKey(int n) {
    if (validFunctionKey(n)) keyboard().pending[static_cast<size_t>(n - 1)] = 1;
}

void installFunctionKeyHandler(int n, FunctionKeyHandler handler) {
    if (validFunctionKey(n)) keyboard().handlers[static_cast<size_t>(n - 1)] = handler;
}

void enableFunctionKey(int n) {
    if (validFunctionKey(n)) keyboard().enabled[static_cast<size_t>(n - 1)] = 1;
}

bool serveFunctionKeys() {
    KeyboardState& k = keyboard();
    if (k.serving) return false; // a handler is never interrupted
    for (size_t i = 0; i < functionKeyCount; ++i) {
        // A pending key that is not enabled or has no handler keeps its mark, and can be served
        // once it has both.
        if (!k.pending[i] || !k.enabled[i] || !k.handlers[i]) continue;
        k.pending[i] = 0;
        k.serving = 1;
        // The guard resets `serving` even when the handler is left by an exception, such as
        // ProgramEnd thrown from a poll inside it; otherwise no function key would be served
        // again.
        struct ServingGuard {
            int16_t& flag;
            ~ServingGuard() { flag = 0; }
        } guard{k.serving};
        k.handlers[i]();
        // At most one handler runs per call; other pending keys wait for the next one.
        return true;
    }
    return false;
}

bool takeFunctionKeyPress(int n) {
    if (!validFunctionKey(n)) return false;
    int16_t& pending = keyboard().pending[static_cast<size_t>(n - 1)];
    const bool pressed = pending != 0;
    pending = 0;
    return pressed;
}

void setKeyboardRepeat(int16_t rateCode) {
    if (rateCode < 0 || rateCode > 31) return;
    if (g.platform.host) g.platform.host->setKeyboardRepeat(rateCode);
}

std::string extendedKey(int scanCode) {
    // The braces build a text of exactly two characters. A C string would end at the leading zero
    // and give an empty text, which means no key.
    return std::string{'\0', static_cast<char>(scanCode)};
}

} // namespace velmora
