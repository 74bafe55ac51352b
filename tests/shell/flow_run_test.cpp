// The course through the states as an input script drives it, and replays of
// recorded runs, in headless runs of the real game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/shell_fixtures.h"
#include "tests/support/game_states.h"
#include "tests/support/read_file.h"
#include "tests/support/script_to_play.h"

namespace {

// The title, then the attract screen, which Escape leaves for the first intro.
const std::string kToTheFirstIntro = ScriptToPlay({5, 8, 12, -1, -1, -1});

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
    WriteGermanTextTables(folder);
    folder.WriteFile("media/lvl0.map", SmallLevel());
    const GameRun run = RunGame(folder, {"# the title, then the attract screen\n"
                                         "5 enter down\n"
                                         "8 enter up\n"
                                         "12 escape down   # leaves the attract screen\n",
                                         {"--max-updates", "30"}});
    EXPECT_EQ(run.exitCode, 3) << run.errorText;
    EXPECT_EQ(StateChanges(run),
              StateCourse({kStateStartup, kStateTitle, kStateAttract, kStateLevelIntro}));
    EXPECT_EQ(StateUpdates(run), (std::vector<int>{1, 9, 13}));
    for (const nlohmann::json& line : run.Lines("state")) {
        EXPECT_EQ(line.at("level"), 0);
    }
    EXPECT_TRUE(run.Lines("message").empty());
}

// Through a level intro into play, and Escape ends the game normally.
TEST(FlowRun, EscapeInPlayEndsTheGameWithExitZero) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    folder.WriteFile("media/lvl0.map", SmallLevel());
    const GameRun run = RunGame(folder, {ScriptToPlay(kToPlayInSteps, {{40, "escape down"}})});
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    EXPECT_EQ(StateChanges(run),
              StateCourse({kStateStartup, kStateTitle, kStateAttract, kStateLevelIntro, kStatePlay,
                           kStateShutdown, kStateQuit}));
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
    WriteGermanTextTables(folder);
    const GameRun run = RunGame(folder, {kToTheFirstIntro, {"10"}});
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    EXPECT_EQ(StateChanges(run), StateCourse({kStateStartup, kStateTitle, kStateAttract,
                                              kStateLevelIntro, kStateShutdown, kStateQuit}));
    EXPECT_TRUE(run.Lines("message").empty());
    EXPECT_TRUE(run.Lines("play").empty());
}

// Without its level file the intro shows a message and the game ends with 1.
TEST(FlowRun, AMissingLevelEndsTheGameWithExitOne) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    const GameRun run = RunGame(folder, {kToTheFirstIntro, {"2"}});
    EXPECT_EQ(run.exitCode, 1) << run.errorText;
    EXPECT_EQ(StateChanges(run), StateCourse({kStateStartup, kStateTitle, kStateAttract,
                                              kStateLevelIntro, kStateShutdown, kStateQuit}));
    const std::vector<nlohmann::json> messages = run.Lines("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].at("text").get<std::string>().find("lvl2.map"), std::string::npos);
}

// A run recorded with --record and replayed from the recording gives the same trace,
// play frames included.
TEST(FlowRun, RecordedRunReplaysToTheSameTrace) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    folder.WriteFile("media/lvl0.map", SmallLevel());
    const std::string script = ScriptToPlay(kToPlayInSteps, {{30, "right down"},
                                                             {45, "up down"},
                                                             {50, "up up"},
                                                             {70, "right up"},
                                                             {71, "left down"},
                                                             {90, "left up"},
                                                             {100, "escape down"}});
    const std::string recording = folder.Path() + "/recorded.txt";
    GameLaunch record;
    record.script = script;
    record.args = {"--record", recording};
    record.seed = 7;
    const GameRun recorded = RunGame(folder, record);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errorText;
    ASSERT_GT(recorded.Lines("play").size(), 50u);

    GameLaunch replay;
    replay.script = ReadFile(recording);
    replay.seed = 7;
    const GameRun replayed = RunGame(folder, replay);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.errorText;
    EXPECT_EQ(replayed.trace, recorded.trace);
}

}  // namespace
