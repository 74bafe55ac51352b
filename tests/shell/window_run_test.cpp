// The real game in a real window on a virtual X display: the close box ends it from
// the title screen's wait, and a close that follows a flood of mouse moves is taken
// at once, through the shutdown.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/shell/shell_fixtures.h"
#include "tests/support/game_states.h"
#include "tests/support/script_to_play.h"

namespace {

using Changes = std::vector<std::pair<int, int>>;

constexpr int kMouseMoves = 300;

class GameWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no X display (run under xvfb-run)";
        }
        WriteGermanTextTables(folder_);
        folder_.WriteFile("media/lvl0.map", QuietLevel());
    }

    // The game's full-screen window, once it is mapped.
    static std::string FindWindow() {
        return RunShell("xdotool search --sync --onlyvisible --name '^Brumbix$' | head -n 1");
    }

    // Asks the window to close as a window manager does for its close box.
    static void CloseWindow(const std::string& window) {
        EXPECT_EQ(std::system((std::string(BRUMBIX_CLOSE_WINDOW_PATH) + " " + window).c_str()), 0);
    }

    static void ExpectClosedThroughTheShutdown(const GameRun& run, int screen) {
        EXPECT_EQ(run.exitCode, 0) << run.errorText;
        const Changes changes = StateChanges(run);
        ASSERT_GE(changes.size(), 2u);
        EXPECT_EQ(changes[changes.size() - 2], std::make_pair(screen, kStateShutdown));
        EXPECT_EQ(changes.back(), std::make_pair(kStateShutdown, kStateQuit));
        ASSERT_FALSE(run.trace.empty());
        EXPECT_EQ(run.trace.back().at("t"), "exit");
        EXPECT_EQ(run.trace.back().at("code"), 0);
    }

    // The script's run in a real window, without a sound card.
    static GameLaunch WindowedLaunch(const std::string& script) {
        GameLaunch launch;
        launch.script = script;
        launch.env = {"SDL_AUDIODRIVER=dummy"};
        launch.headless = false;
        return launch;
    }

    GameFolder folder_;
};

TEST_F(GameWindow, TheCloseBoxEndsTheTitleScreen) {
    GameProcess game(folder_, WindowedLaunch("# Enter is never pressed\n"));
    ASSERT_TRUE(game.WaitForState(kStateTitle));
    const std::string window = FindWindow();
    ASSERT_FALSE(window.empty());
    CloseWindow(window);
    ExpectClosedThroughTheShutdown(game.Finish(), kStateTitle);
}

// The game is held still while the mouse floods its window and the close request
// follows, so every one of those events waits in the queue together. The first input
// update after it goes on sees the close: a handful of play frames in all, where
// taking one event per frame would play hundreds more.
TEST_F(GameWindow, ACloseAfterAMouseFloodIsTakenAtOnce) {
    GameProcess game(folder_, WindowedLaunch(ScriptToPlay(kToPlayInSteps)));
    ASSERT_TRUE(game.WaitForState(kStatePlay));
    const std::string window = FindWindow();
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(game.Signal(SIGSTOP));
    std::string moves = "xdotool";
    for (int i = 0; i < kMouseMoves; ++i) {
        moves += " mousemove " + std::to_string(100 + i % 200) + " " + std::to_string(100 + i % 2);
    }
    EXPECT_EQ(std::system(moves.c_str()), 0);
    CloseWindow(window);
    ASSERT_TRUE(game.Signal(SIGCONT));
    const GameRun run = game.Finish();
    ExpectClosedThroughTheShutdown(run, kStatePlay);
    EXPECT_LT(run.Lines("play").size(), static_cast<size_t>(kMouseMoves / 3));
}

}  // namespace
