// The main loop: function keys served after commands, the cursor deferral
// and the deferred evaluation.

#include "chart/chart_geometry.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "program/program.h"
#include "shell/main_loop.h"
#include "shell/start_up.h"
#include "support/scripted.h"
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// What the recording handlers saw: the key and the poll count when it ran.
struct Served {
    std::string key;
    long atPoll;
};
std::vector<Served> served;
test::ScriptedProgram* running = nullptr;

void recordF4() {
    served.push_back({"F4", running->host().pollCount()});
}
void recordF5() {
    served.push_back({"F5", running->host().pollCount()});
}

class MainLoop : public testing::Test {
  protected:
    void start(const std::string& script) {
        program_ = std::make_unique<test::ScriptedProgram>(script, 50);
        running = program_.get();
        served.clear();
        drawScreenFrame();
        makeSmallImages();
        installFunctionKeyHandler(4, recordF4);
        installFunctionKeyHandler(5, recordF5);
        for (int n = 1; n <= 10; ++n) enableFunctionKey(n);
    }
    void TearDown() override { running = nullptr; }
    // The loop until the script's end.
    void runLoop() {
        try {
            mainLoop();
        } catch (const ProgramEnd&) {
        }
    }
    std::unique_ptr<test::ScriptedProgram> program_;
};

TEST_F(MainLoop, FunctionKeysPressedDuringACommandAreServedAfterItInOrder) {
    // q opens the confirmation prompt; F5 and F4 (twice) come while it waits,
    // n ends it. Poll 1 reads q, polls 2..8 run inside the prompt.
    start("q{F5}{F4}{F4}n");
    runLoop();
    ASSERT_EQ(served.size(), 2u);
    EXPECT_EQ(served[0].key, "F4");
    EXPECT_EQ(served[1].key, "F5");
    EXPECT_GE(served[0].atPoll, 9); // only once the prompt had its answer
    EXPECT_EQ(g.shell.quitConfirmed, 0);
}

TEST_F(MainLoop, FunctionKeyPressedAtThePassPollIsServedInThatPass) {
    start("{F4}");
    mainLoopPass();
    ASSERT_EQ(served.size(), 1u);
    EXPECT_EQ(served[0].atPoll, 1);
}

TEST_F(MainLoop, KeyRightAfterACursorRunOnlyRefreshesTheReadout) {
    start("");
    g.shell.quitConfirmed = 0;
    for (int i = 0; i < 3; ++i) pushKey(extendedKey(scanRight));
    pushKey("q");
    for (int i = 0; i < 4; ++i) mainLoopPass();
    EXPECT_EQ(g.shell.cursorMoved, 0);
    EXPECT_TRUE(keyQueueEmpty());
    // q was swallowed by the refresh: no prompt came up, so nothing polled
    // beyond the four passes.
    EXPECT_EQ(program_->host().pollCount(), 4);
}

TEST_F(MainLoop, CursorKeysDeferTheReadoutToTheFirstPassWithoutOne) {
    start("");
    pushKey(extendedKey(scanUp));
    pushKey(extendedKey(scanLeft));
    mainLoopPass();
    mainLoopPass();
    EXPECT_EQ(g.shell.cursorMoved, 1);
    mainLoopPass(); // finds no key
    EXPECT_EQ(g.shell.cursorMoved, 0);
}

// A pointer event as the window delivers one during the main loop's poll.
void pointerEvent(PointerKind kind, int x, int y) {
    listenToPointer(true);
    pushPointerEvent(kind, x, y, false);
    listenToPointer(false);
}

TEST_F(MainLoop, ADragMovesTheCursorAndItsReadoutWaitsForTheRelease) {
    start("");
    pointerEvent(PointerKind::press, 301, 101); // chart pixel (300, 100)
    mainLoopPass();
    for (int i = 0; i < 3; ++i) mainLoopPass(); // polls that find nothing
    EXPECT_EQ(g.chart.cursorX, 300);
    EXPECT_EQ(g.chart.cursorY, 100);
    EXPECT_EQ(g.shell.cursorMoved, 1);
    EXPECT_EQ(g.chart.cursorGammaRe, 0); // still the readout of the centre
    pointerEvent(PointerKind::motion, 201, 151);
    pointerEvent(PointerKind::release, 211, 161);
    mainLoopPass();
    EXPECT_EQ(g.shell.cursorMoved, 1);
    mainLoopPass();
    EXPECT_EQ(g.shell.cursorMoved, 0);
    EXPECT_EQ(g.chart.cursorX, 210);
    EXPECT_EQ(g.chart.cursorY, 160);
    EXPECT_EQ(g.chart.cursorGammaRe, gammaFromPixel(210, 160).re);
    EXPECT_EQ(g.chart.cursorGammaIm, gammaFromPixel(210, 160).im);
}

// A key in the middle of a drag ends it, as it ends a run of cursor keys:
// the readout comes up to date and the release moves nothing.
TEST_F(MainLoop, AKeyEndsADrag) {
    start("");
    pointerEvent(PointerKind::press, 301, 101);
    mainLoopPass();
    pushKey("?");
    mainLoopPass();
    EXPECT_EQ(g.shell.cursorMoved, 0);
    EXPECT_EQ(g.chart.cursorGammaRe, gammaFromPixel(300, 100).re);
    pointerEvent(PointerKind::release, 201, 151);
    mainLoopPass();
    EXPECT_EQ(g.chart.cursorX, 300);
    EXPECT_EQ(g.shell.cursorMoved, 0);
}

TEST_F(MainLoop, PendingEvaluationRunsOnceTheKeyboardIsEmpty) {
    start("");
    g.network.evalPending = 1;
    pushKey("?"); // a key without a command also lets the evaluation run
    mainLoopPass();
    EXPECT_EQ(g.network.evalPending, 0);
    g.network.evalPending = 1;
    pushKey("+"); // the f0 step keys never leave it set
    mainLoopPass();
    EXPECT_EQ(g.network.evalPending, 0);
}

TEST_F(MainLoop, ConfirmedQuitEndsTheLoop) {
    start("q{Idle 3}Y");
    runLoop();
    EXPECT_EQ(g.shell.quitConfirmed, 1);
}

} // namespace
} // namespace velmora
