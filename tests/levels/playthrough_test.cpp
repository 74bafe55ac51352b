// Plays the real game headless with the committed input scripts: every level on its own
// from the command line, and the whole game from the title screen with one death.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_run.h"

namespace {

std::string ReadScript(const std::string& name) {
    std::ifstream in(std::string(SCRIPTS_DIR) + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The level of every entry into the level intro, in order.
std::vector<int> IntroLevels(const GameRun& run) {
    std::vector<int> levels;
    for (const nlohmann::json& line : run.Lines("state")) {
        if (line["to"] == 5) {
            levels.push_back(line["level"].get<int>());
        }
    }
    return levels;
}

int Deaths(const GameRun& run) {
    int deaths = 0;
    bool wasDead = false;
    for (const nlohmann::json& line : run.Lines("play")) {
        const bool dead = line["player"]["dead"] == 1;
        deaths += dead && !wasDead ? 1 : 0;
        wasDead = dead;
    }
    return deaths;
}

class LevelPlaythrough : public ::testing::TestWithParam<int> {};

TEST_P(LevelPlaythrough, ScriptFinishesTheLevel) {
    const int level = GetParam();
    GameFolder folder;
    folder.CopyBuiltMedia();
    const GameRun run = RunGame(folder, ReadScript("lvl" + std::to_string(level) + ".input"),
                                {std::to_string(level)});
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    const std::vector<int> expected = {level, level + 1};
    EXPECT_EQ(IntroLevels(run), expected);
    EXPECT_EQ(Deaths(run), 0);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelPlaythrough, ::testing::Range(0, 10));

TEST(GamePlaythrough, PlaysAllTenLevelsWithOneRestart) {
    GameFolder folder;
    folder.CopyBuiltMedia();
    const GameRun run = RunGame(folder, ReadScript("game.input"));
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    // Level 3 is entered twice: the player falls out of it once and it starts again.
    const std::vector<int> expected = {0, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(IntroLevels(run), expected);
    EXPECT_EQ(Deaths(run), 1);
    const std::vector<nlohmann::json> exits = run.Lines("exit");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0]["code"], 0);
}

}  // namespace
