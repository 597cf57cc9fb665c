// The pointer's events among the keys: each waits behind the keys typed
// before it, only the main loop's poll hears it, and any other poll or key
// check drops it.

#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "platform/program_reset.h"
#include "program/program.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

// A poll of the main loop: the pointer is heard while it runs.
std::string mainLoopPoll() {
    listenToPointer(true);
    std::string key = pollKey();
    listenToPointer(false);
    return key;
}

// What the main loop's polls hand out in turn, one letter each: the key, or
// p, m, r, u, d for a press, motion, release, wheel up and down (with its x
// in brackets), or "." for a poll that found nothing.
std::string mainLoopSees(int polls) {
    std::string seen;
    for (int i = 0; i < polls; ++i) {
        const std::string key = mainLoopPoll();
        PointerEvent e;
        if (!key.empty()) {
            seen += key;
        } else if (takePointerEvent(e)) {
            seen += "pmrud"[static_cast<int>(e.kind)];
            seen += "(" + std::to_string(e.x) + ")";
        } else {
            seen += ".";
        }
    }
    return seen;
}

class PointerOrder : public testing::Test {
  protected:
    void SetUp() override { resetProgram(nullptr); }
};

// Keys and pointer events delivered together, as a window delivers what was
// typed ahead: they come out in the order they went in.
TEST_F(PointerOrder, EventsKeepTheirPlaceAmongTheKeys) {
    listenToPointer(true);
    pushKey("a");
    pushPointerEvent(PointerKind::press, 10, 5, false);
    pushPointerEvent(PointerKind::motion, 11, 5, false);
    pushPointerEvent(PointerKind::motion, 12, 5, false); // replaces the motion before
    pushKey("b");
    pushPointerEvent(PointerKind::release, 13, 5, false);
    pushPointerEvent(PointerKind::wheelUp, 14, 5, true);
    pushKey("c");
    listenToPointer(false);
    EXPECT_EQ(mainLoopSees(8), "ap(10)m(12)br(13)u(14)c.");
}

TEST_F(PointerOrder, OnlyTheMainLoopsPollHearsThem) {
    // Arriving outside the main loop's poll with no key before it: dropped.
    pushPointerEvent(PointerKind::press, 10, 5, false);
    EXPECT_EQ(mainLoopSees(1), ".");

    // Behind a key that a question then takes: the question's next poll
    // drops it, and the main loop never sees it.
    listenToPointer(true);
    pushKey("I");
    pushKey("c");
    pushPointerEvent(PointerKind::press, 20, 5, false);
    pushKey("d");
    listenToPointer(false);
    EXPECT_EQ(mainLoopSees(1), "I");
    EXPECT_EQ(pollKey(), "c"); // the question's polls
    EXPECT_EQ(pollKey(), "d");
    EXPECT_EQ(mainLoopSees(1), ".");

    // A run's key check drops it the same way.
    listenToPointer(true);
    pushKey("!");
    pushPointerEvent(PointerKind::wheelDown, 30, 5, false);
    listenToPointer(false);
    EXPECT_EQ(mainLoopSees(1), "!");
    EXPECT_EQ(checkKey(), "");
    EXPECT_EQ(mainLoopSees(1), ".");

    // Behind the key that ends a question, it is heard by the main loop's
    // next poll, as a script delivers it there.
    pushKey("\r");
    pushPointerEvent(PointerKind::press, 40, 5, false);
    EXPECT_EQ(pollKey(), "\r");
    EXPECT_EQ(mainLoopSees(2), "p(40).");
}

} // namespace
} // namespace velmora
