// The real game on a desktop with a window manager (openbox on a virtual X display),
// as a player meets it: the --window frame on the screen, the player's own size kept
// across Alt+Enter, quick taps of P, a paused game at rest, and silence at volume 0.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/shell_fixtures.h"
#include "tests/shell/window_keys.h"
#include "tests/support/game_states.h"
#include "tests/support/script_to_play.h"

namespace {

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

std::string Text(const Box& box) {
    return std::to_string(box.width) + "x" + std::to_string(box.height) + "+" +
           std::to_string(box.x) + "+" + std::to_string(box.y);
}

// The number after the label in a tool's output, or -1.
int NumberAfter(const std::string& text, const std::string& label) {
    const size_t at = text.find(label);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + label.size());
}

// The window's inside on the screen, as xwininfo tells it.
Box Inside(const std::string& window) {
    const std::string info = RunShell("xwininfo -id " + window);
    return Box{NumberAfter(info, "Absolute upper-left X:"),
               NumberAfter(info, "Absolute upper-left Y:"), NumberAfter(info, "Width:"),
               NumberAfter(info, "Height:")};
}

// The frame around the inside, from the window manager's _NET_FRAME_EXTENTS (left,
// right, top, bottom); an empty box while it has not framed the window.
Box Frame(const std::string& window) {
    const std::string extents = RunShell("xprop -id " + window + " _NET_FRAME_EXTENTS");
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    const size_t equals = extents.find(" = ");
    if (equals == std::string::npos || std::sscanf(extents.c_str() + equals + 3, "%d, %d, %d, %d",
                                                   &left, &right, &top, &bottom) != 4) {
        return Box{};
    }
    const Box inside = Inside(window);
    return Box{inside.x - left, inside.y - top, inside.width + left + right,
               inside.height + top + bottom};
}

Box ScreenBox() {
    const std::string size = RunShell("xdotool getdisplaygeometry");
    Box screen;
    std::sscanf(size.c_str(), "%d %d", &screen.width, &screen.height);
    return screen;
}

// Waits until the window's frame has stayed the same for a few looks in a row: the
// window manager has carried out every request.
Box SettledFrame(const std::string& window) {
    Box last;
    int same = 0;
    for (int i = 0; i < 200 && same < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const Box now = Frame(window);
        same = now.width > 0 && Text(now) == Text(last) ? same + 1 : 0;
        last = now;
    }
    return last;
}

// Waits (up to ten seconds) for the window's inside to be the box.
bool WaitForInside(const std::string& window, const std::string& box) {
    for (int i = 0; i < 500; ++i) {
        if (Text(Inside(window)) == box) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The CPU time the process has used so far, user and system, in clock ticks.
long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which may hold blanks, in brackets.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) {
            ticks += std::atol(field.c_str());
        }
    }
    return ticks;
}

class FramedWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no X display (run under window_manager_run.sh)";
        }
        WriteGermanTextTables(folder_);
        folder_.WriteFile("media/lvl0.map", QuietLevel());
    }

    // The keyboard plays (no script) in a window, and the keys seen are recorded.
    static GameLaunch LiveLaunch() {
        GameLaunch launch;
        launch.env = {"SDL_AUDIODRIVER=dummy"};
        launch.headless = false;
        launch.args = {"--window", "--record", "record.txt"};
        return launch;
    }

    // The game's window once it is shown, given the keyboard focus.
    static std::string FocusedWindow() {
        const std::string window =
            RunShell("xdotool search --sync --onlyvisible --name '^Brumbix$' | head -n 1");
        if (!window.empty()) {
            RunShell("xdotool windowactivate --sync " + window + " 2>/dev/null");
            RunShell("xdotool windowfocus --sync " + window);
        }
        return window;
    }

    GameFolder folder_;
};

// Run on three screens: the frame lies on the screen, around the largest whole multiple
// of the picture whose frame fits, centred to the pixel.
TEST_F(FramedWindow, TheFrameFitsTheScreenCentred) {
    GameProcess game(folder_, LiveLaunch());
    ASSERT_TRUE(game.WaitForState(kStateTitle));
    const std::string window = FocusedWindow();
    ASSERT_FALSE(window.empty());
    const Box screen = ScreenBox();
    const Box frame = SettledFrame(window);
    const Box inside = Inside(window);
    std::cout << "screen " << Text(screen) << ": window " << Text(inside) << ", frame "
              << Text(frame) << "\n";
    ASSERT_GT(frame.width, inside.width) << "the window manager did not frame the window";

    EXPECT_GE(frame.x, 0);
    EXPECT_GE(frame.y, 0);
    EXPECT_LE(frame.x + frame.width, screen.width);
    EXPECT_LE(frame.y + frame.height, screen.height);
    const int scale = inside.width / kPictureWidth;
    ASSERT_GE(scale, 1);
    EXPECT_EQ(inside.width, scale * kPictureWidth);
    EXPECT_EQ(inside.height, scale * kPictureHeight);
    const int decorationWidth = frame.width - inside.width;
    const int decorationHeight = frame.height - inside.height;
    EXPECT_TRUE((scale + 1) * kPictureWidth + decorationWidth > screen.width ||
                (scale + 1) * kPictureHeight + decorationHeight > screen.height)
        << "a larger multiple fits";
    const int leftGap = frame.x;
    const int rightGap = screen.width - frame.x - frame.width;
    const int topGap = frame.y;
    const int bottomGap = screen.height - frame.y - frame.height;
    EXPECT_LE(std::abs(leftGap - rightGap), 1) << leftGap << " " << rightGap;
    EXPECT_LE(std::abs(topGap - bottomGap), 1) << topGap << " " << bottomGap;
    game.Signal(SIGTERM);
    game.Finish();
}

// The player makes the window 1000 x 500; full screen and back, it is that size again,
// where it was.
TEST_F(FramedWindow, AltEnterTwiceComesBackToThePlayersSize) {
    GameProcess game(folder_, LiveLaunch());
    ASSERT_TRUE(game.WaitForState(kStateTitle));
    const std::string window = FocusedWindow();
    ASSERT_FALSE(window.empty());
    SettledFrame(window);
    RunShell("xdotool windowsize --sync " + window + " 1000 500");
    SettledFrame(window);
    const Box players = Inside(window);
    ASSERT_EQ(players.width, 1000);
    ASSERT_EQ(players.height, 500);
    const Box screen = ScreenBox();

    RunShell("xdotool key alt+Return");
    EXPECT_TRUE(WaitForInside(window, Text(screen))) << Text(Inside(window));
    RunShell("xdotool key alt+Return");
    EXPECT_TRUE(WaitForInside(window, Text(players)))
        << Text(Inside(window)) << " for " << Text(players);
    std::cout << "set " << Text(players) << ", after Alt+Enter twice " << Text(Inside(window))
              << "\n";
    game.Signal(SIGTERM);
    game.Finish();
}

// Ten presses and releases of P, each let go at once and 12 ms after the last (xdotool's
// own pace, far quicker than the game's 30 ms updates): ten pauses and resumes.
TEST_F(FramedWindow, TenQuickTapsOfPAreTenPauses) {
    constexpr int kTaps = 10;
    GameProcess game(folder_, LiveLaunch());
    ASSERT_TRUE(game.WaitForState(kStateTitle));
    ASSERT_FALSE(FocusedWindow().empty());
    ASSERT_TRUE(PlayFromTheTitle(game));
    std::string taps = "xdotool key --delay 12";
    for (int i = 0; i < kTaps; ++i) {
        taps += " p";
    }
    RunShell(taps);
    // The last resume is the tenth pause line; a moment more would show any beyond it.
    EXPECT_TRUE(WaitForTraceText(folder_, "\"on\":false"));
    for (int i = 0; i < 500; ++i) {
        size_t lines = 0;
        const std::string trace = ReadFile(folder_.TracePath());
        for (size_t at = trace.find("\"t\":\"pause\""); at != std::string::npos;
             at = trace.find("\"t\":\"pause\"", at + 1)) {
            ++lines;
        }
        if (lines >= kTaps) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    TapKey("Escape");
    const GameRun run = game.Finish();
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    const std::vector<nlohmann::json> pauses = run.Lines("pause");
    std::cout << kTaps << " taps of P: " << pauses.size() << " pause lines\n";
    ASSERT_EQ(pauses.size(), static_cast<size_t>(kTaps));
    for (size_t i = 0; i < pauses.size(); ++i) {
        EXPECT_EQ(pauses[i].at("on"), i % 2 == 0) << pauses[i].dump();
        EXPECT_EQ(pauses[i].at("why"), "key");
    }
    // The record replays them: one update down, one up, for each.
    const std::string record = ReadFile(folder_.Path() + "/record.txt");
    size_t presses = 0;
    for (size_t at = record.find(" pause down"); at != std::string::npos;
         at = record.find(" pause down", at + 1)) {
        ++presses;
    }
    EXPECT_EQ(presses, static_cast<size_t>(kTaps)) << record;
}

// Two seconds of play and two seconds paused, in one run of the built game on level 1:
// paused, the game uses at most a third of the CPU it uses in play. The windows of
// measurement are checked to lie within their phase.
TEST_F(FramedWindow, APausedGameRestsTheCpu) {
    folder_.CopyBuiltMedia();
    constexpr int kPauseAt = 221;  // 200 updates, six seconds, after play begins
    constexpr int kEscapeAt = kPauseAt + 200;
    GameLaunch launch(ScriptToPlay(kToPlayInSteps, {{kPauseAt, "pause down"},
                                                    {kPauseAt + 2, "pause up"},
                                                    {kEscapeAt, "escape down"}}),
                      {"--window", "1"});
    launch.env = {"SDL_AUDIODRIVER=dummy"};
    launch.headless = false;
    GameProcess game(folder_, launch);
    ASSERT_TRUE(game.WaitForState(kStatePlay));
    const auto measure = [&game] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const long before = CpuTicks(game.Pid());
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const long ticks = CpuTicks(game.Pid()) - before;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return 100.0 * static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK)) /
               seconds;
    };
    const double play = measure();
    const bool playStillRan =
        ReadFile(folder_.TracePath()).find("\"t\":\"pause\"") == std::string::npos;
    ASSERT_TRUE(WaitForTraceText(folder_, "\"t\":\"pause\""));
    const double paused = measure();
    const bool stillPaused =
        ReadFile(folder_.TracePath()).find("\"to\":" + std::to_string(kStateShutdown) + ",") ==
        std::string::npos;
    const GameRun run = game.Finish();
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    std::cout << "CPU in play " << play << " %, paused " << paused << " %\n";
    ASSERT_TRUE(playStillRan) << "play was paused before its measurement ended";
    ASSERT_TRUE(stillPaused) << "the game ended before the pause was measured";
    EXPECT_GT(play, 0.0);
    EXPECT_LE(paused, play / 3) << "play " << play << " %, paused " << paused << " %";
}

// The float samples SDL's disk driver wrote, the mixer's own format.
std::vector<float> ReadCapture(const std::string& path) {
    const std::string bytes = ReadFile(path);
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::copy(bytes.begin(), bytes.begin() + samples.size() * sizeof(float),
              reinterpret_cast<char*>(samples.data()));
    return samples;
}

std::vector<nlohmann::json> SoundLines(const GameRun& run) {
    std::vector<nlohmann::json> lines = run.Lines("sound");
    const std::vector<nlohmann::json> music = run.Lines("music");
    lines.insert(lines.end(), music.begin(), music.end());
    return lines;
}

// Level 1 of the built game with its music and a few jumps, its output written by
// SDL's disk driver: at volume 100 it is heard, at 0 every sample is 0, and the trace
// holds the same sound and music lines, which stand for the game's calls.
TEST_F(FramedWindow, VolumeZeroIsAnAllZeroCapture) {
    folder_.CopyBuiltMedia();
    const std::string script = ScriptToPlay(kToPlayInSteps, {{40, "up down"},
                                                             {44, "up up"},
                                                             {70, "up down"},
                                                             {74, "up up"},
                                                             {80, "right down"},
                                                             {140, "escape down"}});
    std::vector<GameRun> runs;
    std::vector<float> peaks;
    for (int volume : {100, 0}) {
        const std::string capture = folder_.Path() + "/capture-" + std::to_string(volume);
        folder_.WriteFile("config/brumbix/brumbix.cfg",
                          "music_volume = " + std::to_string(volume) +
                              "\neffects_volume = " + std::to_string(volume) + "\n");
        GameLaunch launch(script, {"--window", "1"});
        launch.env = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + capture};
        launch.headless = false;
        runs.push_back(RunGame(folder_, launch));
        EXPECT_EQ(runs.back().exitCode, 0) << runs.back().errorText;
        const std::vector<float> samples = ReadCapture(capture);
        // The run lasts more than four seconds: at least a second of stereo sound.
        EXPECT_GT(samples.size(), 2u * 44100u) << volume;
        float peak = 0;
        for (float sample : samples) {
            peak = std::max(peak, std::fabs(sample));
        }
        peaks.push_back(peak);
        std::cout << "volume " << volume << ": peak " << peak << " ("
                  << (peak > 0 ? 20 * std::log10(peak) : -INFINITY) << " dBFS) over "
                  << samples.size() / 2 << " frames\n";
    }
    EXPECT_GT(peaks[0], 0.01f) << "nothing was heard at volume 100";
    EXPECT_EQ(peaks[1], 0.0f);
    EXPECT_FALSE(runs[0].Lines("music").empty());
    EXPECT_FALSE(runs[0].Lines("sound").empty());
    EXPECT_EQ(SoundLines(runs[1]), SoundLines(runs[0]));
}

}  // namespace
