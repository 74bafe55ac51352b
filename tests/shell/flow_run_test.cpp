// The course through the states as an input script drives it, and replays of
// recorded runs, in headless runs of the real game.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/shell_fixtures.h"

namespace {

using Changes = std::vector<std::pair<int, int>>;

// The update count of every state line, in order.
std::vector<int> StateUpdates(const GameRun& run) {
    std::vector<int> updates;
    for (const nlohmann::json& line : run.Lines("state")) {
        updates.push_back(line.at("update").get<int>());
    }
    return updates;
}

// A change listed at update index i is first seen by the update that makes the
// count i + 1. The title goes on when Enter reads released; the attract screen as
// soon as Escape reads anything but up.
TEST(FlowRun, ScriptDrivesTitleAttractAndIntro) {
    GameFolder folder;
    WriteTextTables(folder);
    folder.WriteFile("media/lvl0.map", SmallLevel());
    const GameRun run = RunGame(folder,
                                "# the title, then the attract screen\n"
                                "5 enter down\n"
                                "8 enter up\n"
                                "12 escape down   # leaves the attract screen\n",
                                {"--max-updates", "30"});
    EXPECT_EQ(run.exitCode, 3) << run.errorText;
    EXPECT_EQ(StateChanges(run), (Changes{{0, 1}, {1, 3}, {3, 5}}));
    EXPECT_EQ(StateUpdates(run), (std::vector<int>{1, 9, 13}));
    for (const nlohmann::json& line : run.Lines("state")) {
        EXPECT_EQ(line.at("level"), 0);
    }
    EXPECT_TRUE(run.Lines("message").empty());
}

// Through a level intro into play, and Escape ends the game normally.
TEST(FlowRun, EscapeInPlayEndsTheGameWithExitZero) {
    GameFolder folder;
    WriteTextTables(folder);
    folder.WriteFile("media/lvl0.map", SmallLevel());
    const GameRun run = RunGame(folder,
                                "5 enter down\n8 enter up\n12 escape down\n14 escape up\n"
                                "20 enter down\n22 enter up\n"
                                "40 escape down\n");
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    EXPECT_EQ(StateChanges(run), (Changes{{0, 1}, {1, 3}, {3, 5}, {5, 6}, {6, 7}, {7, 8}}));
    EXPECT_TRUE(run.Lines("message").empty());
    // One play line per play frame, counted from 0, one input update apart.
    const std::vector<nlohmann::json> frames = run.Lines("play");
    ASSERT_FALSE(frames.empty());
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].at("frame"), i);
        EXPECT_EQ(frames[i].at("update"), frames[0].at("update").get<int>() + static_cast<int>(i));
    }
    EXPECT_EQ(run.Lines("exit").at(0).at("code"), 0);
    // Leaving the intro starts level 0's module and plays the level-start sample; both
    // are traced although the fixture holds neither file.
    const std::vector<nlohmann::json> music = run.Lines("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].at("op"), "play");
    EXPECT_EQ(music[0].at("file"), "media/mus0.mod");
    const std::vector<nlohmann::json> sounds = run.Lines("sound");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds[0].at("file"), "media/snd0.wav");
    EXPECT_EQ(sounds[0].at("update"), 21);
}

// Level 10 plays the title and attract screens as usual; the first intro then ends
// the game, normally.
TEST(FlowRun, StartingAtLevelTenEndsAtTheFirstIntro) {
    GameFolder folder;
    WriteTextTables(folder);
    const GameRun run = RunGame(folder, "5 enter down\n8 enter up\n12 escape down\n", {"10"});
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    EXPECT_EQ(StateChanges(run), (Changes{{0, 1}, {1, 3}, {3, 5}, {5, 7}, {7, 8}}));
    EXPECT_TRUE(run.Lines("message").empty());
    EXPECT_TRUE(run.Lines("play").empty());
}

// Without its level file the intro shows a message and the game ends with 1.
TEST(FlowRun, AMissingLevelEndsTheGameWithExitOne) {
    GameFolder folder;
    WriteTextTables(folder);
    const GameRun run = RunGame(folder, "5 enter down\n8 enter up\n12 escape down\n", {"2"});
    EXPECT_EQ(run.exitCode, 1) << run.errorText;
    EXPECT_EQ(StateChanges(run), (Changes{{0, 1}, {1, 3}, {3, 5}, {5, 7}, {7, 8}}));
    const std::vector<nlohmann::json> messages = run.Lines("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].at("text").get<std::string>().find("lvl2.map"), std::string::npos);
}

// A run recorded with --record and replayed from the recording gives the same trace,
// play frames included.
TEST(FlowRun, RecordedRunReplaysToTheSameTrace) {
    GameFolder folder;
    WriteTextTables(folder);
    folder.WriteFile("media/lvl0.map", SmallLevel());
    const std::string script =
        "5 enter down\n8 enter up\n12 escape down\n14 escape up\n20 enter down\n22 enter up\n"
        "30 right down\n45 up down\n50 up up\n70 right up\n71 left down\n90 left up\n"
        "100 escape down\n";
    const std::string recording = folder.Path() + "/recorded.txt";
    const GameRun recorded = RunGame(folder, script, {"--record", recording}, 7);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errorText;
    ASSERT_GT(recorded.Lines("play").size(), 50u);

    const GameRun replayed = RunGame(folder, ReadFile(recording), {}, 7);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.errorText;
    EXPECT_EQ(replayed.trace, recorded.trace);
}

}  // namespace
