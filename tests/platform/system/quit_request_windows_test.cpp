// The console's control events on Windows: each one's exit code, and the first request
// deciding for the life of the process.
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

// The first request decides; later ones, a second Ctrl+C too, are absorbed while the
// shutdown runs, and a request stays when a window's close request is forgotten.
TEST(ConsoleEvents, TheFirstRequestDecidesAndLaterOnesAreAbsorbed) {
    EXPECT_FALSE(QuitRequested());
    EXPECT_FALSE(NoteConsoleEvent(7));  // no quit: the system's default goes on
    EXPECT_FALSE(QuitRequested());
    EXPECT_TRUE(NoteConsoleEvent(CTRL_BREAK_EVENT));
    EXPECT_TRUE(QuitRequested());
    EXPECT_EQ(QuitRequestCode(), 149);
    EXPECT_TRUE(NoteConsoleEvent(CTRL_C_EVENT));
    EXPECT_TRUE(NoteConsoleEvent(CTRL_CLOSE_EVENT));
    EXPECT_EQ(QuitRequestCode(), 149);
    ClearCloseRequest();
    EXPECT_EQ(QuitRequestCode(), 149);
}

}  // namespace
