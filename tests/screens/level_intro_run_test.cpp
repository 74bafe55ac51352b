// The level intro in headless runs of Game: which module starts and stops over a
// course of levels, deaths and starts at later levels, and the unloadable level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/surface.h"
#include "tests/screens/fixture_media.h"
#include "tests/support/game_run.h"
#include "tests/support/game_states.h"
#include "tests/support/script_to_play.h"

namespace {

// Module per level: 3 and 7 share module 1 with level 1 and 8; 5 has none.
constexpr int kMusic[10] = {0, 1, 2, 1, 2, 9, 3, 1, 1, 0};

// Enter is let go on the title, Escape and Enter go down on the attract screen's first
// frame and stay down, so every intro runs straight through to play; Escape held does
// not end play, so it is let go and pressed again at update escapeAt, which must fall
// into play, not into an intro (a death cycle of the fall level takes 132 updates).
std::string HoldThrough(int escapeAt) {
    return ScriptToPlay(kToPlayHoldingEnterAndEscape,
                        {{escapeAt - 1, "escape up"}, {escapeAt, "escape down"}});
}

// A run that misses its Escape ends at the update limit (exit code 3), not after
// millions of updates.
std::vector<std::string> Args(std::vector<std::string> args) {
    args.insert(args.begin(), {"--max-updates", "2000"});
    return args;
}

// The music calls up to the shutdown, as "play mus2" / "stop mus2".
std::vector<std::string> MusicUntilShutdown(const GameRun& run) {
    std::vector<std::string> calls;
    for (const nlohmann::json& line : run.trace) {
        if (line["t"] == "state" && line["to"] == kStateShutdown) {
            break;
        }
        if (line["t"] == "music") {
            std::string file = line["file"];
            calls.push_back(line["op"].get<std::string>() + " " + file.substr(file.find("mus"), 4));
        }
    }
    return calls;
}

// The levels of every intro that went on to play, in order.
std::vector<int> IntroLevels(const GameRun& run) {
    std::vector<int> levels;
    for (const nlohmann::json& line : run.Lines("state")) {
        if (line["from"] == kStateLevelIntro && line["to"] == kStatePlay) {
            levels.push_back(line["level"]);
        }
    }
    return levels;
}

class LevelIntroRun : public testing::Test {
  protected:
    void SetUp() override { WriteNumberedTextTables(folder_, kMusic); }
    GameFolder folder_;
};

TEST_F(LevelIntroRun, DyingInLevelZeroStartsItsModuleAgain) {
    WriteLevel(folder_, 0, FallLevel());
    const GameRun run = RunGame(folder_, {HoldThrough(350), Args({})});
    ASSERT_EQ(run.exitCode, 0) << run.errorText;
    const std::vector<int> intros = IntroLevels(run);
    ASSERT_GE(intros.size(), 2u) << "the player should have died at least once";
    EXPECT_EQ(intros, std::vector<int>(intros.size(), 0));
    EXPECT_EQ(MusicUntilShutdown(run), std::vector<std::string>(intros.size(), "play mus0"));
}

TEST_F(LevelIntroRun, DyingInALaterLevelKeepsItsModulePlaying) {
    WriteLevel(folder_, 3, FallLevel());
    const GameRun run = RunGame(folder_, {HoldThrough(350), Args({"3"})});
    ASSERT_EQ(run.exitCode, 0) << run.errorText;
    const std::vector<int> intros = IntroLevels(run);
    ASSERT_GE(intros.size(), 2u) << "the player should have died at least once";
    EXPECT_EQ(intros, std::vector<int>(intros.size(), 3));
    // Started at level 3 from the command line: the first intro starts its module too.
    EXPECT_EQ(MusicUntilShutdown(run), std::vector<std::string>{"play mus1"});
}

TEST_F(LevelIntroRun, NextLevelStopsTheOldModuleAndStartsTheNew) {
    WriteLevel(folder_, 0, ExitLevel());
    WriteLevel(folder_, 1, FallLevel());
    const GameRun run = RunGame(folder_, {HoldThrough(350), Args({})});
    ASSERT_EQ(run.exitCode, 0) << run.errorText;
    const std::vector<int> intros = IntroLevels(run);
    ASSERT_GE(intros.size(), 3u);
    EXPECT_EQ(intros[0], 0);
    EXPECT_EQ(intros[1], 1);
    EXPECT_EQ(MusicUntilShutdown(run),
              (std::vector<std::string>{"play mus0", "stop mus0", "play mus1"}));
}

TEST_F(LevelIntroRun, StartAtLevelFourThroughSharedAndMissingModules) {
    for (int level = 4; level <= 7; ++level) {
        WriteLevel(folder_, level, ExitLevel());
    }
    WriteLevel(folder_, 8, FallLevel());
    const GameRun run = RunGame(folder_, {HoldThrough(350), Args({"4"})});
    ASSERT_EQ(run.exitCode, 0) << run.errorText;
    const std::vector<int> intros = IntroLevels(run);
    ASSERT_GE(intros.size(), 6u);
    EXPECT_EQ(std::vector<int>(intros.begin(), intros.begin() + 6),
              (std::vector<int>{4, 5, 6, 7, 8, 8}));
    // Level 5's table value 9 names no module: nothing plays there and nothing is
    // stopped when it ends. Levels 7 and 8 share module 1, which starts again.
    EXPECT_EQ(MusicUntilShutdown(run),
              (std::vector<std::string>{"play mus2", "stop mus2", "play mus3", "stop mus3",
                                        "play mus1", "stop mus1", "play mus1"}));
}

TEST_F(LevelIntroRun, LevelTenEndsTheGameWithoutMusicOrLevel) {
    const GameRun run = RunGame(folder_, {HoldThrough(100), Args({"10"})});
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    EXPECT_TRUE(run.Lines("music").empty());
    EXPECT_TRUE(run.Lines("message").empty());
    EXPECT_TRUE(run.Lines("play").empty());
}

TEST_F(LevelIntroRun, UnloadableLevelIsReportedAndEndsTheGame) {
    WriteLevel(folder_, 2, ExitLevel());
    folder_.WriteFile("media/lvl3.map", "too short");
    const GameRun run = RunGame(folder_, {HoldThrough(100), Args({"2"})});
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<nlohmann::json> messages = run.Lines("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["text"], "Konnte den Level 'media/lvl3.map' nicht laden!");
    EXPECT_EQ(IntroLevels(run), std::vector<int>{2});
    const std::vector<nlohmann::json> states = run.Lines("state");
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back()["to"], kStateQuit);
}

// Red pixels (the intro's text colour) of a shot, counted above y = 178, in the title's
// band and below it, and the leftmost column they reach.
struct RedText {
    int above = 0;
    int title = 0;
    int name = 0;
    int left = 640;
};

RedText FindRedText(const std::string& file) {
    RedText red;
    Surface shot;
    EXPECT_TRUE(shot.LoadBmp(file.c_str())) << file;
    for (int y = 0; y < shot.GetHeight(); ++y) {
        for (int x = 0; x < shot.GetWidth(); ++x) {
            if (shot.GetPixel(x, y) == 0xF800) {
                red.left = std::min(red.left, x);
                (y < 178 ? red.above : y < 230 ? red.title : red.name) += 1;
            }
        }
    }
    return red;
}

TEST_F(LevelIntroRun, EachIntroFrameShowsTheNameAndDriftsTheBackgroundOnePixel) {
    WriteLevel(folder_, 0, StandingFloorLevel());
    Surface background;  // black, so the texts stand alone in the shots
    ASSERT_TRUE(background.Create(640, 480));
    ASSERT_TRUE(background.Save((folder_.Path() + "/media/gfx6.bmp").c_str()));
    // The attract screen ends at update 3; the intro's own pass is update 4 and its
    // loop takes the updates 5 ... 14, the last of which sees Enter pressed. Flips 2 ... 11
    // are the intro's, 12 is the first play frame.
    const std::string script = ScriptToPlay({1, 2, 3, 4, 14, -1}, {{20, "escape down"}});
    std::vector<std::string> shots;
    std::vector<std::string> args;
    for (int flip : {2, 11, 12}) {
        shots.push_back(folder_.Path() + "/shot" + std::to_string(flip) + ".bmp");
        args.push_back("--shot");
        args.push_back(std::to_string(flip) + ":" + shots.back());
    }
    const GameRun run = RunGame(folder_, {script, Args(args)});
    ASSERT_EQ(run.exitCode, 0) << run.errorText;
    const std::vector<nlohmann::json> frames = run.Lines("play");
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0]["background"], 10);

    for (int i = 0; i < 2; ++i) {
        const RedText red = FindRedText(shots[i]);
        EXPECT_EQ(red.above, 0) << shots[i];
        EXPECT_GT(red.title, 200) << shots[i];
        EXPECT_GT(red.name, 200) << shots[i];
        EXPECT_LT(red.left, 8) << shots[i];
    }
    const RedText play = FindRedText(shots[2]);
    EXPECT_EQ(play.title + play.name, 0) << "the first play frame shows no intro text";
}

}  // namespace
