// The play frame in headless runs of Game: Escape pressed ends play before the frame
// is drawn, held Escape does not, and the sign text follows the player's sign flag.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics/surface.h"
#include "tests/screens/fixture_media.h"
#include "tests/support/fixture_levels.h"
#include "tests/support/game_run.h"
#include "tests/support/game_states.h"
#include "tests/support/script_to_play.h"

namespace {

constexpr int kMusic[10] = {0, 1, 2, 3, 4, 5, 6, 0, 1, 2};
constexpr uint32_t kBlue565 = 0x001F;  // the sign text's COLORREF 0xFF0000

// Shots of the flips 0 ... count - 1 into folder; returns their file names.
std::vector<std::string> ShotArgs(const GameFolder& folder, int count,
                                  std::vector<std::string>* args) {
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        files.push_back(folder.Path() + "/shot" + std::to_string(i) + ".bmp");
        args->push_back("--shot");
        args->push_back(std::to_string(i) + ":" + files.back());
    }
    return files;
}

bool Exists(const std::string& file) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (f != nullptr) {
        std::fclose(f);
    }
    return f != nullptr;
}

int CountPixels(const std::string& file, uint32_t value) {
    Surface shot;
    EXPECT_TRUE(shot.LoadBmp(file.c_str())) << file;
    int count = 0;
    for (int y = 0; y < shot.GetHeight(); ++y) {
        for (int x = 0; x < shot.GetWidth(); ++x) {
            count += shot.GetPixel(x, y) == value ? 1 : 0;
        }
    }
    return count;
}

class PlayFrameRun : public testing::Test {
  protected:
    void SetUp() override { WriteNumberedTextTables(folder_, kMusic); }
    GameFolder folder_;
};

TEST_F(PlayFrameRun, EscapePressedEndsPlayBeforeDrawingHeldDoesNot) {
    WriteLevel(folder_, 0, StandingFloorLevel());
    // Escape goes down on the attract screen and is still held when play begins at
    // update 5 (update 4 is the intro's); it is let go at 10 and pressed again at 20. Enter stays
    // down, so the intro shows no frame: the title and the attract screen flip once each.
    const std::string script =
        ScriptToPlay(kToPlayHoldingEnterAndEscape, {{10, "escape up"}, {20, "escape down"}});
    std::vector<std::string> args{"--max-updates", "2000"};
    const std::vector<std::string> shots = ShotArgs(folder_, 30, &args);
    const GameRun run = RunGame(folder_, {script, args});
    ASSERT_EQ(run.exitCode, 0) << run.errorText;

    const std::vector<nlohmann::json> frames = run.Lines("play");
    ASSERT_EQ(frames.size(), 16u) << "play frames at updates 5 ... 20";
    const std::vector<nlohmann::json> states = run.Lines("state");
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[states.size() - 2]["from"], kStatePlay);
    EXPECT_EQ(states[states.size() - 2]["to"], kStateShutdown);
    // 2 + 15 flips: the frame that saw Escape pressed was not drawn.
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(Exists(shots[i]), i < 17) << "flip " << i;
    }
}

TEST_F(PlayFrameRun, SignTextIsShownWithTheCurrentLevelButNeverPastTheLast) {
    // The player stands beside a sign over a row of exit tiles: it reads the sign from
    // its first frame and finishes the level in its second, when it first probes below.
    std::vector<int> main(20 * 15, 0);
    std::vector<int> spawns(20 * 15, 0);
    for (int column = 0; column < 20; ++column) {
        main[column + 4 * 20] = 10;
    }
    main[3 + 2 * 20] = 4;
    main[3 + 3 * 20] = 4;
    spawns[2 + 2 * 20] = 1;
    const std::string signAndExit = MakeLevelFile(20, 15, {}, main, {}, spawns);
    WriteLevel(folder_, 8, signAndExit);
    WriteLevel(folder_, 9, signAndExit);
    // A black background picture, so that every frame starts from a clean screen.
    Surface background;
    ASSERT_TRUE(background.Create(640, 480));
    ASSERT_TRUE(background.Save((folder_.Path() + "/media/gfx6.bmp").c_str()));

    const std::string script = ScriptToPlay(kToPlayHoldingEnterAndEscape);
    std::vector<std::string> args{"--max-updates", "2000"};
    const std::vector<std::string> shots = ShotArgs(folder_, 7, &args);
    args.push_back("8");
    const GameRun run = RunGame(folder_, {script, args});
    ASSERT_EQ(run.exitCode, 0) << run.errorText;
    const std::vector<nlohmann::json> frames = run.Lines("play");
    ASSERT_EQ(frames.size(), 4u);
    const int levels[4] = {8, 9, 9, 10};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(frames[i]["sign"], 1) << "frame " << i;
        ASSERT_EQ(frames[i]["level"], levels[i]) << "frame " << i;
    }
    // Flips 2 ... 5 are the four play frames (after the title and the attract screen).
    // The frame that finishes level 8 already shows level 9's sign; the one that
    // finishes the last level shows none.
    EXPECT_GT(CountPixels(shots[2], kBlue565), 20);
    EXPECT_GT(CountPixels(shots[3], kBlue565), 20);
    EXPECT_GT(CountPixels(shots[4], kBlue565), 20);
    EXPECT_EQ(CountPixels(shots[5], kBlue565), 0);
    EXPECT_FALSE(Exists(shots[6]));
}

}  // namespace
