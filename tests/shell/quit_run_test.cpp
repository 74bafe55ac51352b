// Quit requests from outside: a signal ends a headless game from each of its screens
// through the shutdown, with a complete trace and the signal's exit code.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/shell_fixtures.h"
#include "tests/support/game_states.h"
#include "tests/support/read_file.h"
#include "tests/support/script_to_play.h"

namespace {

// The lines of an input script that are not comments.
std::vector<std::string> ScriptChanges(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<std::string> RecordedChanges(const std::string& file) {
    return ScriptChanges(ReadFile(file));
}

using Changes = std::vector<std::pair<int, int>>;

struct ScreenCase {
    const char* name;
    int state;           // the screen the signal meets
    std::string script;  // keys that lead there and then leave the game waiting
    int signal;
};

const ScreenCase kScreens[] = {
    {"title", kStateTitle, "# Enter is never pressed\n", SIGINT},
    {"attract", kStateAttract, ScriptToPlay({5, 8, -1, -1, -1, -1}), SIGTERM},
    {"intro", kStateLevelIntro, ScriptToPlay({5, 8, 12, 14, -1, -1}), SIGHUP},
    {"play", kStatePlay, ScriptToPlay(kToPlayInSteps), SIGTERM},
};

class QuitSignal : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(QuitSignal, EndsTheGameThroughTheShutdownWithTheSignalsCode) {
    const ScreenCase& screen = GetParam();
    GameFolder folder;
    WriteGermanTextTables(folder);
    folder.WriteFile("media/lvl0.map", QuietLevel());
    const std::string record = folder.Path() + "/record.txt";
    GameProcess game(folder, {screen.script, {"--record", record}});
    ASSERT_TRUE(game.WaitForState(screen.state)) << screen.name;
    ASSERT_TRUE(game.Signal(screen.signal));
    const GameRun run = game.Finish();

    const int code = 128 + screen.signal;
    EXPECT_EQ(run.exitCode, code) << run.errorText;
    const Changes changes = StateChanges(run);
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(changes[changes.size() - 2], std::make_pair(screen.state, kStateShutdown));
    EXPECT_EQ(changes.back(), std::make_pair(kStateShutdown, kStateQuit));
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.back().at("t"), "exit");
    EXPECT_EQ(run.trace.back().at("code"), code);
    // The shutdown follows the update that saw the signal at once.
    const std::vector<nlohmann::json> states = run.Lines("state");
    EXPECT_LE(states.back().at("update").get<int>(),
              states[states.size() - 2].at("update").get<int>() + 1);
    // The record is complete: every change the script made, and nothing else.
    EXPECT_EQ(RecordedChanges(record), ScriptChanges(screen.script));
}

// GNU timeout passes a SIGTERM on to the game and then to its whole process group, so the
// game gets it twice at once, as from any supervisor that signals a group. The second copy
// must not end the shutdown the first began: every run ends with its exit line. The copies
// coalesce in some runs, so one run alone would often pass even with the fault.
TEST(QuitRun, OneSigtermUnderTimeoutEndsTheGameThroughItsShutdown) {
    constexpr int kRuns = 20;
    for (int i = 0; i < kRuns; ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        GameFolder folder;
        WriteGermanTextTables(folder);
        GameLaunch launch("# Enter is never pressed\n");
        launch.wrapper = {"timeout", "600"};
        GameProcess game(folder, launch);
        ASSERT_TRUE(game.WaitForState(kStateTitle));
        ASSERT_TRUE(game.Signal(SIGTERM));  // to timeout, which relays it as on its expiry
        const GameRun run = game.Finish();
        EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.errorText;
        ASSERT_FALSE(run.trace.empty());
        EXPECT_EQ(run.trace.back().at("t"), "exit");
        EXPECT_EQ(run.trace.back().at("code"), 128 + SIGTERM);
        const Changes changes = StateChanges(run);
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.back(), std::make_pair(kStateShutdown, kStateQuit));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, QuitSignal, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::string(info.param.name);
                         });

// A quit request (SIGTERM here) ends a paused game through the shutdown.
TEST(QuitRun, APausedGameEndsThroughTheShutdown) {
    GameFolder folder;
    folder.CopyBuiltMedia();
    GameLaunch launch(ScriptToPlay(kToPlayInSteps) + "40 pause down\n");
    launch.env = {"HOME=" + folder.Path(), "XDG_CONFIG_HOME"};
    GameProcess game(folder, launch);
    ASSERT_TRUE(WaitForTraceText(folder, "\"t\":\"pause\""));
    ASSERT_TRUE(game.Signal(SIGTERM));
    const GameRun run = game.Finish();
    EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.errorText;
    const std::vector<std::pair<int, int>> changes = StateChanges(run);
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(changes[changes.size() - 2], std::make_pair(kStatePlay, kStateShutdown));
    EXPECT_EQ(changes.back(), std::make_pair(kStateShutdown, kStateQuit));
}

}  // namespace
