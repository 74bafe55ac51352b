/*
 * Runs DispatchState one pass at a time: each test writes g_GameState directly, then checks the
 * state left behind, the trace text and, for the quit state, the posted message. The headless
 * platform is started once for the suite, while every test gets a fresh TraceCapture. g_GameState
 * is global and outlives a test, so TearDown puts it back to STATE_STARTUP. Trace() needs an open
 * capture, so it must come before EndTrace.
 */
#include "game/shell/state_machine.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "game/shell/game_main.h"
#include "game/shell/messages.h"
#include "game/shell/shell.h"
#include "platform/input/events.h"
#include "platform/platform.h"
#include "platform/system/quit_request.h"
#include "tests/support/trace_capture.h"

namespace {

class StateMachine : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        PlatformOptions options;
        options.headless = true;
        ASSERT_TRUE(StartPlatform(options));
    }
    static void TearDownTestSuite() { StopPlatform(); }

    void SetUp() override { StartTrace(); }
    void TearDown() override {
        EndTrace();
        g_GameState = STATE_STARTUP;
    }
    void StartTrace() {
        trace_ = std::make_unique<TraceCapture>();
        ASSERT_TRUE(trace_->Opened());
    }
    void EndTrace() { trace_.reset(); }
    std::string Trace() { return trace_->Text(); }
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    static int Count(const std::string& text, const std::string& part) {
        int count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++count;
        }
        return count;
    }

    std::unique_ptr<TraceCapture> trace_;
};

TEST_F(StateMachine, IllegalStatesShowTheMessageOnceAndQuit) {
    for (int32_t state : {4, -1, 9, INT_MIN, INT_MAX}) {
        // Closed first because make_unique would otherwise build the new capture while the old one
        // still exists. After the first pass TearDown has already closed it, and this does
        // nothing.
        EndTrace();
        StartTrace();
        g_GameState = state;
        DispatchState();
        EXPECT_EQ(g_GameState, STATE_QUIT) << state;
        const std::string trace = Trace();
        EXPECT_EQ(Count(trace, "\"text\":\"g_GameState befindet sich in illegalem Bereich!\""), 1)
            << trace;
        EXPECT_EQ(Count(trace, "\"from\":" + std::to_string(state) +
                                   ",\"to\":" + std::to_string(STATE_QUIT)),
                  1)
            << trace;
        TearDown();
    }
    // The run then ends with exit code 1.
    EXPECT_TRUE(ErrorMessageShown());
}

TEST_F(StateMachine, QuitStatePostsTheQuitRequestOnEveryPass) {
    PumpGameEvents();
    g_GameState = STATE_QUIT;
    DispatchState();
    EXPECT_EQ(g_GameState, STATE_QUIT);
    EXPECT_EQ(PeekGameMessage(), Message::Quit);
    EXPECT_EQ(GetQuitCode(), 0);
    DispatchState();
    EXPECT_EQ(PeekGameMessage(), Message::Quit);
    // Staying in a state writes no state line.
    EXPECT_EQ(Count(Trace(), "\"t\":\"state\""), 0);
}

TEST_F(StateMachine, SpareStateGoesToTheAttractScreen) {
    g_GameState = STATE_SPARE;
    DispatchState();
    EXPECT_EQ(g_GameState, STATE_ATTRACT);
    // Matching the whole line also pins the numbers: STATE_SPARE is 2, STATE_ATTRACT is 3.
    EXPECT_EQ(Count(Trace(), "{\"t\":\"state\",\"update\":0,\"from\":2,\"to\":3,\"level\":0}"), 1);
}

}  // namespace
