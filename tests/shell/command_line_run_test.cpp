// The level argument and the run options, in headless runs of the real game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/shell_fixtures.h"
#include "tests/support/game_states.h"

namespace {

// The level of the first state change (start-up to title), with the run stopped soon
// after at the title.
TEST(CommandLineRun, LevelIsReadWithAtoi) {
    // Leading blanks are skipped and reading stops at the first character that is not a digit, so
    // " 7" gives 7 and "3x" gives 3; text without a leading number, like no argument at all, gives
    // 0.
    const struct {
        std::vector<std::string> args;
        int level;
    } cases[] = {
        {{}, 0},
        {{""}, 0},
        {{"5"}, 5},
        {{" 7"}, 7},
        {{"3x"}, 3},
        {{"x"}, 0},
        {{"10"}, 10},  // options may follow the level
        {{"6", "--seed", "9"}, 6},
    };
    for (const auto& c : cases) {
        // The empty list needs its own label: it has no args[0] to show, and "(none)" keeps it
        // apart from the empty string, shown as ''.
        const std::string shown = c.args.empty() ? "(none)" : "'" + c.args[0] + "'";
        SCOPED_TRACE("level argument " + shown);
        GameFolder folder;
        WriteGermanTextTables(folder);
        // The update limit goes in front of the case's own words, so the level is also read after
        // an option: the last case runs as --max-updates 20 6 --seed 9.
        std::vector<std::string> args = {"--max-updates", "20"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const GameRun run = RunGame(folder, {"", args});
        // 3 is the exit code of a run ended by its update limit; a player's quit gives 0.
        EXPECT_EQ(run.exitCode, 3) << run.errorText;
        const std::vector<nlohmann::json> states = run.Lines("state");
        ASSERT_FALSE(states.empty());
        EXPECT_EQ(states[0].at("to"), kStateTitle);
        EXPECT_EQ(states[0].at("level"), c.level);
    }
}

TEST(CommandLineRun, LevelOutsideTheTablesIsRefusedBeforeAnyScreen) {
    for (const std::string level : {"12", "-1", "2147483648"}) {
        SCOPED_TRACE("level argument " + level);
        GameFolder folder;
        WriteGermanTextTables(folder);
        const GameRun run = RunGame(folder, {"", {level}});
        EXPECT_EQ(run.exitCode, 1) << run.errorText;
        const std::vector<nlohmann::json> messages = run.Lines("message");
        ASSERT_EQ(messages.size(), 1u);
        // 2147483648 is one more than a 32-bit int holds. The message must show the largest int,
        // not a number wrapped round to a negative one; the other levels appear as typed.
        const std::string shown = level == "2147483648" ? "2147483647" : level;
        EXPECT_EQ(messages[0].at("text"),
                  "Ung\xC3\xBCltiger Level: " + shown + " (erlaubt sind 0 bis 10)");
        EXPECT_TRUE(run.Lines("state").empty());
        EXPECT_EQ(run.Lines("exit").at(0).at("code"), 1);
    }
}

// Shots are saved after the flips they name; the title flips once.
TEST(CommandLineRun, ShotsAreSavedAfterTheirFlips) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    // Flips count from 0, so the title's single flip is number 0. Shot 1 waits for a second flip
    // that does not come within the 20 updates, and its file must not exist.
    const GameRun run = RunGame(
        folder, {"", {"--shot", "0:title.bmp", "--shot", "1:never.png", "--max-updates", "20"}});
    EXPECT_EQ(run.exitCode, 3) << run.errorText;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() + "/title.bmp"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/never.png"));
}

TEST(CommandLineRun, BadOptionsShowTheUsageAndExitWithTwo) {
    // Each case breaks one thing. The last two leave the arguments alone and break the input
    // script: "sideways" is neither down nor up, and update 4 comes after update 9.
    const struct {
        std::vector<std::string> args;
        std::string script;
    } cases[] = {
        {{"--fullscreens"}, ""},
        {{"--scale", "big"}, ""},
        {{"3", "--window", "4"}, ""},
        {{"--seed"}, ""},
        {{"--max-updates", "-5"}, ""},
        {{"--shot", "first:a.png"}, ""},
        {{"3", "4"}, ""},
        {{"--input", "no-such-script.txt"}, ""},
        {{}, "5 enter sideways\n"},
        {{}, "9 enter down\n4 enter up\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? c.script : c.args[0]);
        GameFolder folder;
        WriteGermanTextTables(folder);
        const GameRun run = RunGame(folder, {c.script, c.args});
        EXPECT_EQ(run.exitCode, 2) << run.errorText;
        EXPECT_NE(run.errorText.find("usage: Game"), std::string::npos) << run.errorText;
        EXPECT_TRUE(run.Lines("state").empty());
    }
}

// A single dash and a letter is refused with the long option it resembles, where one
// does; a single dash and a digit stays a level (refused above, as out of range).
TEST(CommandLineRun, SingleDashWordsAreRefusedWithAHint) {
    // A hint needs one clear match: -s could begin --scale, --shot or --seed, so it gets the
    // general text, as -x does.
    const struct {
        std::string arg;
        std::string error;
    } cases[] = {
        {"-window", "Game: unknown option -window (did you mean --window?)\n"},
        {"-headless", "Game: unknown option -headless (did you mean --headless?)\n"},
        {"-v", "Game: unknown option -v (did you mean --version?)\n"},
        {"-x",
         "Game: unknown option -x (the long options begin with two dashes, as in --window)\n"},
        {"-s",
         "Game: unknown option -s (the long options begin with two dashes, as in --window)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arg);
        GameFolder folder;
        WriteGermanTextTables(folder);
        const GameRun run = RunGame(folder, {"", {c.arg}});
        EXPECT_EQ(run.exitCode, 2) << run.errorText;
        // Only the beginning is compared, because the usage follows the error. The expected text
        // ends in a newline, so the error must be the whole first line.
        EXPECT_EQ(run.errorText.substr(0, c.error.size()), c.error);
        EXPECT_NE(run.errorText.find("usage: Game"), std::string::npos) << run.errorText;
        EXPECT_TRUE(run.Lines("state").empty());
    }
}

}  // namespace
