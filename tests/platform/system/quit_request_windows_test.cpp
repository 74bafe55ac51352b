// The console's control events on Windows: each one's exit code, the first request
// deciding, and a second Ctrl+C handed to the system's default action.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/system/quit_request.h"
#include "platform/system/system_os.h"

namespace {

TEST(ConsoleEvents, EachAsksForItsExitCode) {
    const struct {
        DWORD event;
        int code;
    } cases[] = {
        {CTRL_C_EVENT, 130},                  // SIGINT
        {CTRL_BREAK_EVENT, 149},              // SIGBREAK
        {CTRL_CLOSE_EVENT, 129},              // the console closed: a hang-up
        {CTRL_LOGOFF_EVENT, 143},             // the session ends: SIGTERM
        {CTRL_SHUTDOWN_EVENT, 143}, {7, -1},  // no event of the console's: no quit
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConsoleEventExitCode(c.event), c.code) << c.event;
    }
}

TEST(ConsoleEvents, TheFirstRequestDecidesAndASecondCtrlCEndsTheProcess) {
    ClearQuitRequest();
    EXPECT_FALSE(QuitRequested());
    EXPECT_TRUE(NoteConsoleEvent(CTRL_BREAK_EVENT));
    EXPECT_TRUE(QuitRequested());
    EXPECT_EQ(QuitRequestCode(), 149);
    // The second goes on to the default handler, which ends the process.
    EXPECT_FALSE(NoteConsoleEvent(CTRL_C_EVENT));
    // A closing console is still held for the shutdown; the code stays the first's.
    EXPECT_TRUE(NoteConsoleEvent(CTRL_CLOSE_EVENT));
    EXPECT_EQ(QuitRequestCode(), 149);
    EXPECT_FALSE(NoteConsoleEvent(7));
    ClearQuitRequest();
    EXPECT_FALSE(QuitRequested());
    EXPECT_TRUE(NoteConsoleEvent(CTRL_CLOSE_EVENT));
    EXPECT_EQ(QuitRequestCode(), 129);
    ClearQuitRequest();
}

}  // namespace
