// The real game in a real window on a virtual X display: the close box ends it from
// the title screen's wait, a close that follows a flood of mouse moves is taken at
// once, through the shutdown; Alt+Enter only switches to full screen, and a lost
// focus pauses play. The window is resizable with the game's icon and class, and the
// settings' keys drive live play (a key name the file cannot hold binds none).
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include "tests/platform/display/x_window_picture.h"
#include "tests/shell/shell_fixtures.h"
#include "tests/shell/window_keys.h"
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

    // The keyboard plays (no script) in a window, and the keys seen are recorded.
    static GameLaunch LiveLaunch() {
        GameLaunch launch = WindowedLaunch("");
        launch.args = {"--window", "--record", "record.txt"};
        return launch;
    }

    // Waits for the title screen and gives its window the focus; the window, or
    // empty when the game never showed one.
    static std::string FocusedOnTheTitle(GameProcess& game) {
        if (!game.WaitForState(kStateTitle)) {
            return "";
        }
        const std::string window = FindWindow();
        if (!window.empty()) {
            Focus(window);
        }
        return window;
    }

    // Gives the window the keyboard focus (there is no window manager to do it).
    static void Focus(const std::string& window) {
        RunShell("xdotool windowfocus --sync " + window);
    }

    static std::string Geometry(const std::string& window) {
        return RunShell("xdotool getwindowgeometry --shell " + window +
                        " | grep -E 'WIDTH|HEIGHT'");
    }

    // The update of the record's first line that ends with the text.
    static int RecordedUpdate(const std::string& record, const std::string& text) {
        std::istringstream lines(record);
        for (std::string line; std::getline(lines, line);) {
            const size_t space = line.find(' ');
            if (space != std::string::npos && line.substr(space + 1) == text) {
                return std::stoi(line.substr(0, space));
            }
        }
        return -1;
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

// Alt+Enter switches to full screen and nothing else: the title keeps waiting, and
// the game never saw that Enter, as the record shows.
TEST_F(GameWindow, AltEnterOnTheTitleOnlySwitchesToFullScreen) {
    GameProcess game(folder_, LiveLaunch());
    const std::string window = FocusedOnTheTitle(game);
    ASSERT_FALSE(window.empty());
    const std::string windowed = Geometry(window);
    RunShell("xdotool keydown alt keydown Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    RunShell("xdotool keyup Return keyup alt");
    for (int i = 0; i < 200 && Geometry(window) == windowed; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_NE(Geometry(window), windowed);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(ReadFile(folder_.TracePath()).find("\"to\":3,"), std::string::npos);

    // A plain Enter still leaves the title.
    TapKey("Return");
    ASSERT_TRUE(game.WaitForState(kStateAttract));
    CloseWindow(window);
    const GameRun run = game.Finish();
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    const std::string record = ReadFile(folder_.Path() + "/record.txt");
    size_t enterPresses = 0;
    for (size_t at = record.find(" enter down"); at != std::string::npos;
         at = record.find(" enter down", at + 1)) {
        ++enterPresses;
    }
    EXPECT_EQ(enterPresses, 1u) << record;
}

// The focus goes away while Right is held in play: play pauses at once, the player
// stops, and it stays paused after the focus is back (Right still held) until P.
TEST_F(GameWindow, ALostFocusPausesPlayUntilThePlayerResumes) {
    GameProcess game(folder_, LiveLaunch());
    const std::string window = FocusedOnTheTitle(game);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(PlayFromTheTitle(game));

    RunShell("xdotool keydown Right");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string root = RunShell("xdotool search --maxdepth 0 '' 2>/dev/null | head -n 1");
    Focus(root);
    ASSERT_TRUE(WaitForTraceText(folder_, "\"why\":\"focus\""));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Focus(window);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    RunShell("xdotool keyup Right");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    TapKey("p");
    ASSERT_TRUE(WaitForTraceText(folder_, "\"on\":false"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    TapKey("Escape");
    const GameRun run = game.Finish();
    EXPECT_EQ(run.exitCode, 0) << run.errorText;

    const std::vector<nlohmann::json> pauses = run.Lines("pause");
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(pauses[0].at("on"), true);
    EXPECT_EQ(pauses[0].at("why"), "focus");
    EXPECT_EQ(pauses[1].at("on"), false);
    EXPECT_EQ(pauses[1].at("why"), "key");
    const int pausedAt = pauses[0].at("update");
    const int resumedAt = pauses[1].at("update");

    // Paused in the update that lost the focus; still paused well after it came back.
    const std::string record = ReadFile(folder_.Path() + "/record.txt");
    const int lost = RecordedUpdate(record, "focus lost");
    const int gained = RecordedUpdate(record, "focus gained");
    ASSERT_GE(lost, 0) << record;
    ASSERT_GT(gained, lost) << record;
    EXPECT_EQ(pausedAt, lost + 1);
    EXPECT_GT(resumedAt, gained + 5);

    const std::vector<nlohmann::json> frames = run.Lines("play");
    ASSERT_FALSE(frames.empty());
    int xBefore = -1;
    int xAfter = -1;
    for (const nlohmann::json& frame : frames) {
        const int update = frame.at("update");
        EXPECT_FALSE(update >= pausedAt && update < resumedAt) << frame.dump();
        if (update < pausedAt) {
            xBefore = frame.at("player").at("x");
        } else if (xAfter < 0) {
            xAfter = frame.at("player").at("x");
        }
    }
    // It walked while Right was held; after the pause it ends the one step it had
    // begun (4 pixels) and stands, Right having been let go while paused.
    EXPECT_GT(xBefore, frames.front().at("player").at("x").get<int>());
    EXPECT_GE(xAfter, xBefore);
    EXPECT_LE(xAfter, xBefore + 4);
    EXPECT_EQ(frames.back().at("player").at("x"), xAfter) << record;
}

TEST_F(GameWindow, TheWindowIsResizableAndCarriesTheGamesIconAndClass) {
    // The built media: the icon is media/icon.bmp.
    folder_.CopyBuiltMedia();
    GameProcess game(folder_, LiveLaunch());
    const std::string window = FocusedOnTheTitle(game);
    ASSERT_FALSE(window.empty());
    const std::string appId = "de.brumbix.Brumbix";
    EXPECT_EQ(RunShell("xprop -id " + window + " WM_CLASS"),
              "WM_CLASS(STRING) = \"" + appId + "\", \"" + appId + "\"");
    const std::string hints = RunShell("xprop -id " + window + " WM_NORMAL_HINTS");
    EXPECT_NE(hints.find("program specified minimum size: 320 by 240"), std::string::npos) << hints;
    EXPECT_EQ(hints.find("maximum size"), std::string::npos) << hints;
    const std::string icon = RunShell("xprop -id " + window + " _NET_WM_ICON | head -n 40");
    EXPECT_NE(icon.find("Icon (64 x 64):"), std::string::npos) << icon.substr(0, 200);

    // Made wider than 4:3, the title (which does not flip while it waits) is shown again
    // at the new size: black bars beside a picture as high as the window.
    RunShell("xdotool windowsize " + window + " 800 480");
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

// right = D in the settings file: D walks right, the arrow key no longer does. A pause in
// between marks where the one key ends and the other begins.
TEST_F(GameWindow, TheSettingsKeysDriveLivePlay) {
    folder_.WriteFile("config/brumbix/brumbix.cfg", "right = D\n");
    GameProcess game(folder_, LiveLaunch());
    ASSERT_FALSE(FocusedOnTheTitle(game).empty());
    ASSERT_TRUE(PlayFromTheTitle(game));
    for (const char* key : {"Right", "d"}) {
        RunShell(std::string("xdotool keydown ") + key);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        RunShell(std::string("xdotool keyup ") + key);
        if (key[0] == 'R') {
            TapKey("p");
            TapKey("p");
        }
    }
    TapKey("Escape");
    const GameRun run = game.Finish();
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    const std::vector<nlohmann::json> pauses = run.Lines("pause");
    ASSERT_EQ(pauses.size(), 2u) << run.errorText;
    const int paused = pauses[0].at("update");
    int xFirst = -1;
    int xBefore = -1;
    int xLast = -1;
    for (const nlohmann::json& play : run.Lines("play")) {
        const int x = play.at("player").at("x");
        xFirst = xFirst < 0 ? x : xFirst;
        if (play.at("update").get<int>() < paused) {
            xBefore = x;
        }
        xLast = x;
    }
    EXPECT_EQ(xBefore, xFirst) << "the arrow key moved the player";
    EXPECT_GT(xLast, xBefore + 32) << "D did not move the player";
}

// pause = C0 6C: SDL alone reads the overlong form as the comma key. The line is refused,
// so the comma pauses nothing and P, the default, still does: two pause lines, not three.
TEST_F(GameWindow, AnOverlongKeyNameBindsNoKey) {
    folder_.WriteFile("config/brumbix/brumbix.cfg", "pause = \xC0\x6C\n");
    GameProcess game(folder_, LiveLaunch());
    ASSERT_FALSE(FocusedOnTheTitle(game).empty());
    ASSERT_TRUE(PlayFromTheTitle(game));
    TapKey("comma");
    TapKey("p");
    TapKey("p");
    TapKey("Escape");
    const GameRun run = game.Finish();
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    EXPECT_NE(run.errorText.find("brumbix.cfg:1: the key name \"\\xC0l\" is not UTF-8; ignored"),
              std::string::npos)
        << run.errorText;
    const std::vector<nlohmann::json> pauses = run.Lines("pause");
    ASSERT_EQ(pauses.size(), 2u) << run.errorText;
    EXPECT_EQ(pauses[0].at("on"), true);
    EXPECT_EQ(pauses[1].at("on"), false);
}

// pause_on_focus_loss = no: a lost focus only sets the keys up, play goes on.
TEST_F(GameWindow, WithoutPauseOnFocusLossPlayGoesOn) {
    folder_.WriteFile("config/brumbix/brumbix.cfg", "pause_on_focus_loss = no\n");
    GameProcess game(folder_, LiveLaunch());
    const std::string window = FocusedOnTheTitle(game);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(PlayFromTheTitle(game));
    Focus(RunShell("xdotool search --maxdepth 0 '' 2>/dev/null | head -n 1"));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    Focus(window);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    TapKey("Escape");
    const GameRun run = game.Finish();
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    EXPECT_TRUE(run.Lines("pause").empty());
    const std::string record = ReadFile(folder_.Path() + "/record.txt");
    const int lost = RecordedUpdate(record, "focus lost");
    const int gained = RecordedUpdate(record, "focus gained");
    ASSERT_GE(lost, 0) << record;
    ASSERT_GT(gained, lost) << record;
    int framesWithoutFocus = 0;
    for (const nlohmann::json& frame : run.Lines("play")) {
        const int update = frame.at("update");
        framesWithoutFocus += update > lost && update < gained;
    }
    EXPECT_GT(framesWithoutFocus, 5);
}

}  // namespace
