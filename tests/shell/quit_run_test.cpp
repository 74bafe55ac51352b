// Quit requests from outside: a signal ends a headless game from each of its screens
// through the shutdown, with a complete trace and the signal's exit code.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/shell_fixtures.h"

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
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return ScriptChanges(text.str());
}

using Changes = std::vector<std::pair<int, int>>;

struct ScreenCase {
    const char* name;
    int state;           // the screen the signal meets
    const char* script;  // keys that lead there and then leave the game waiting
    int signal;
};

const ScreenCase kScreens[] = {
    {"title", 1, "# Enter is never pressed\n", SIGINT},
    {"attract", 3, "5 enter down\n8 enter up\n", SIGTERM},
    {"intro", 5, "5 enter down\n8 enter up\n12 escape down\n14 escape up\n", SIGHUP},
    {"play", 6,
     "5 enter down\n8 enter up\n12 escape down\n14 escape up\n20 enter down\n22 enter up\n",
     SIGTERM},
};

class QuitSignal : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(QuitSignal, EndsTheGameThroughTheShutdownWithTheSignalsCode) {
    const ScreenCase& screen = GetParam();
    GameFolder folder;
    WriteTextTables(folder);
    folder.WriteFile("media/lvl0.map", QuietLevel());
    const std::string record = folder.Path() + "/record.txt";
    GameProcess game(folder, screen.script, {"--record", record});
    ASSERT_TRUE(game.WaitForState(screen.state)) << screen.name;
    ASSERT_TRUE(game.Signal(screen.signal));
    const GameRun run = game.Finish();

    const int code = 128 + screen.signal;
    EXPECT_EQ(run.exitCode, code) << run.errorText;
    const Changes changes = StateChanges(run);
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(changes[changes.size() - 2], std::make_pair(screen.state, 7));
    EXPECT_EQ(changes.back(), std::make_pair(7, 8));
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

INSTANTIATE_TEST_SUITE_P(EveryScreen, QuitSignal, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
