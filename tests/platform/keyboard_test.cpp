// The key queue and the function-key trap.

#include "platform/host.h"
#include "platform/keyboard.h"
#include "program/program.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// The order in which test handlers ran; a plain vector outside the program's
// state, reset by each test.
std::vector<std::string> served;

void recordF2() {
    served.push_back("F2");
}
void recordF4() {
    served.push_back("F4");
}
void recordF5() {
    served.push_back("F5");
}
// A handler that presses its own key again while it runs.
void pressSelfF3() {
    served.push_back("F3");
    if (served.size() == 1) pressFunctionKey(3);
}

void installRecorders() {
    installFunctionKeyHandler(2, recordF2);
    installFunctionKeyHandler(3, pressSelfF3);
    installFunctionKeyHandler(4, recordF4);
    installFunctionKeyHandler(5, recordF5);
    for (int n = 1; n <= 10; ++n) enableFunctionKey(n);
}

class FunctionKeyTrap : public testing::Test {
  protected:
    void SetUp() override {
        served.clear();
        installRecorders();
    }
    test::ScriptedProgram program;
};

TEST_F(FunctionKeyTrap, PressesNeverReachAPollAndWaitForAServicePoint) {
    pushKey("a");
    pressFunctionKey(4);
    EXPECT_EQ(pollKey(), "a");
    EXPECT_EQ(pollKey(), "");
    EXPECT_TRUE(served.empty());
    EXPECT_TRUE(serveFunctionKeys());
    EXPECT_EQ(served, std::vector<std::string>{"F4"});
}

TEST_F(FunctionKeyTrap, LowestNumberFirstOnePerServicePoint) {
    pressFunctionKey(5);
    pressFunctionKey(4);
    pressFunctionKey(2);
    serveFunctionKeys();
    EXPECT_EQ(served, std::vector<std::string>{"F2"});
    serveFunctionKeys();
    serveFunctionKeys();
    EXPECT_FALSE(serveFunctionKeys());
    EXPECT_EQ(served, (std::vector<std::string>{"F2", "F4", "F5"}));
}

TEST_F(FunctionKeyTrap, SeveralPressesCountOnce) {
    pressFunctionKey(4);
    pressFunctionKey(4);
    pressFunctionKey(4);
    while (serveFunctionKeys()) {
    }
    EXPECT_EQ(served, std::vector<std::string>{"F4"});
}

TEST_F(FunctionKeyTrap, PressDuringOwnHandlerIsServedAfterIt) {
    pressFunctionKey(3);
    serveFunctionKeys();
    EXPECT_EQ(served, std::vector<std::string>{"F3"});
    EXPECT_TRUE(serveFunctionKeys());
    EXPECT_EQ(served, (std::vector<std::string>{"F3", "F3"}));
}

TEST_F(FunctionKeyTrap, ATakenPressIsNotServedAndLeavesTheOthersPending) {
    EXPECT_FALSE(takeFunctionKeyPress(4));
    pressFunctionKey(4);
    pressFunctionKey(5);
    EXPECT_TRUE(takeFunctionKeyPress(4));
    EXPECT_FALSE(takeFunctionKeyPress(4));
    EXPECT_FALSE(takeFunctionKeyPress(11));
    while (serveFunctionKeys()) {
    }
    EXPECT_EQ(served, std::vector<std::string>{"F5"});
}

TEST_F(FunctionKeyTrap, DisabledKeysStayPendingUntilEnabled) {
    g.platform.keyboard.enabled.fill(0);
    pressFunctionKey(5);
    EXPECT_FALSE(serveFunctionKeys());
    enableFunctionKey(5);
    EXPECT_TRUE(serveFunctionKeys());
    EXPECT_EQ(served, std::vector<std::string>{"F5"});
}

TEST_F(FunctionKeyTrap, OutOfRangeKeysAreIgnored) {
    pressFunctionKey(0);
    pressFunctionKey(11);
    installFunctionKeyHandler(11, recordF2);
    EXPECT_FALSE(serveFunctionKeys());
}

TEST(KeyQueue, KeepsOrderAndDropsKeysBeyondItsCapacity) {
    test::ScriptedProgram program;
    for (int i = 0; i < keyQueueCapacity + 5; ++i)
        pushKey(std::string(1, static_cast<char>('A' + i % 26)));
    EXPECT_EQ(pollKey(), "A");
    EXPECT_EQ(pollKey(), "B");
    int remaining = 0;
    while (!pollKey().empty()) ++remaining;
    EXPECT_EQ(remaining, keyQueueCapacity - 2);
}

TEST(ScriptedHost, EndsAfterItsEmptyPollsOnceTheScriptIsUsedUp) {
    test::ScriptedProgram program("a{Idle 2}{F3}", 3);
    EXPECT_EQ(pollKey(), "a");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pollKey(), ""); // the script's own polls
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pollKey(), ""); // three empty ones after it
    EXPECT_THROW(pollKey(), ProgramEnd);
    EXPECT_EQ(g.platform.keyboard.pending[2], 1);
}

// The ESC check of a running sweep or Monte Carlo run takes what the script
// types, but is no wait for a key: it neither counts towards the end of the
// run nor breaks a row of empty polls.
TEST(ScriptedHost, RunChecksTakeScriptKeysButAreNoEmptyPolls) {
    test::ScriptedProgram program("a{Idle 1}{Esc}", 2);
    EXPECT_EQ(checkKey(), "a");
    EXPECT_EQ(checkKey(), "");
    EXPECT_EQ(checkKey(), "\x1b");
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(checkKey(), ""); // the script is used up
    EXPECT_EQ(pollKey(), "");
    for (int i = 0; i < 1000; ++i) checkKey();
    EXPECT_EQ(pollKey(), "");
    EXPECT_THROW(pollKey(), ProgramEnd);
    EXPECT_EQ(program.host().pollCount(), 3);
    EXPECT_EQ(program.host().checkCount(), 2003);
}

TEST(KeyQueue, BlockingReadPollsUntilAKeyComes) {
    test::ScriptedProgram program("{Idle 7}x");
    EXPECT_EQ(readKey(), "x");
    EXPECT_EQ(program.host().pollCount(), 8);
}

} // namespace
} // namespace velmora
