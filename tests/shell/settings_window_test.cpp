// The real game in a real window on a virtual X display, with what the settings and the
// desktop ask of that window: resizable with a smallest size, the game's icon and class, the
// picture kept at 4:3 when resized, and the keyboard keys the settings give.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/platform/display/x_window_picture.h"
#include "tests/shell/shell_fixtures.h"

namespace {

constexpr const char* kAppId = "de.brumbix.Brumbix";

class SettingsWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no X display (run under xvfb-run)";
        }
        WriteGermanTextTables(folder_);
        folder_.WriteFile("media/lvl0.map", QuietLevel());
    }

    static std::string FindWindow() {
        return RunShell("xdotool search --sync --onlyvisible --name '^Brumbix$' | head -n 1");
    }

    // Presses ("keydown") or releases ("keyup") a key in the focused game window, or
    // ("key") presses it long enough for an input update to see it and releases it; then
    // gives the game a moment.
    static void Key(const std::string& action, const std::string& key, int waitMs = 150) {
        if (action == "key") {
            Key("keydown", key);
            Key("keyup", key, waitMs);
            return;
        }
        EXPECT_EQ(std::system(("xdotool " + action + " " + key).c_str()), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    }

    // The live keyboard in a --window window.
    static GameLaunch WindowLaunch() {
        GameLaunch launch("", {"--window"});
        launch.env = {"SDL_AUDIODRIVER=dummy"};
        launch.headless = false;
        return launch;
    }

    GameFolder folder_;
};

TEST_F(SettingsWindow, TheWindowIsResizableAndCarriesTheGamesIconAndClass) {
    // The built media: the icon is media/icon.bmp.
    folder_.CopyBuiltMedia();
    GameProcess game(folder_, WindowLaunch());
    ASSERT_TRUE(game.WaitForState(1));
    const std::string window = FindWindow();
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(RunShell("xprop -id " + window + " WM_CLASS"),
              std::string("WM_CLASS(STRING) = \"") + kAppId + "\", \"" + kAppId + "\"");
    const std::string hints = RunShell("xprop -id " + window + " WM_NORMAL_HINTS");
    EXPECT_NE(hints.find("program specified minimum size: 320 by 240"), std::string::npos) << hints;
    EXPECT_EQ(hints.find("maximum size"), std::string::npos) << hints;
    const std::string icon = RunShell("xprop -id " + window + " _NET_WM_ICON | head -n 40");
    EXPECT_NE(icon.find("Icon (64 x 64):"), std::string::npos) << icon.substr(0, 200);

    // Made wider than 4:3, the title (which does not flip while it waits) is shown again
    // at the new size: black bars beside a picture as high as the window.
    EXPECT_EQ(std::system(("xdotool windowsize " + window + " 800 480").c_str()), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const XWindowPicture shown = TakeXWindowPicture(window);
    ASSERT_TRUE(shown.error.empty()) << shown.error;
    ASSERT_EQ(shown.width, 800);
    ASSERT_EQ(shown.height, 480);
    const size_t row = static_cast<size_t>(240) * shown.width;
    for (int x : {0, 79, 720, 799}) {
        EXPECT_EQ(shown.pixels[row + x], 0u) << "x " << x;
    }
    int lit = 0;
    for (int x = 80; x < 720; ++x) {
        lit += shown.pixels[row + x] != 0u;
    }
    EXPECT_GT(lit, 600) << "the picture is not shown between the bars";
    game.Signal(SIGTERM);
    game.Finish();
}

// right = D: D walks right, the arrow key no longer does. A pause in between marks where
// the one key ends and the other begins.
TEST_F(SettingsWindow, TheSettingsKeysDriveLivePlay) {
    folder_.WriteFile("config/brumbix/brumbix.cfg", "right = D\n");
    GameProcess game(folder_, WindowLaunch());
    ASSERT_TRUE(game.WaitForState(1));
    const std::string window = FindWindow();
    ASSERT_FALSE(window.empty());
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window).c_str()), 0);
    Key("key", "Return");
    ASSERT_TRUE(game.WaitForState(3));
    Key("key", "Escape");
    ASSERT_TRUE(game.WaitForState(5));
    Key("key", "Return");
    ASSERT_TRUE(game.WaitForState(6));
    Key("keydown", "Right", 600);
    Key("keyup", "Right");
    Key("key", "p");
    Key("key", "p");
    Key("keydown", "d", 600);
    Key("keyup", "d");
    Key("key", "Escape");
    const GameRun run = game.Finish();
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    const std::vector<nlohmann::json> pauses = run.Lines("pause");
    ASSERT_EQ(pauses.size(), 2u) << run.errorText;
    const int paused = pauses[0].at("update");
    int xBefore = -1;
    int xFirst = -1;
    int xLast = -1;
    for (const nlohmann::json& play : run.Lines("play")) {
        const int x = play.at("player").at("x");
        if (xFirst < 0) {
            xFirst = x;
        }
        if (play.at("update").get<int>() < paused) {
            xBefore = x;
        }
        xLast = x;
    }
    EXPECT_EQ(xBefore, xFirst) << "the arrow key moved the player";
    EXPECT_GT(xLast, xBefore + 32) << "D did not move the player";
}

}  // namespace
