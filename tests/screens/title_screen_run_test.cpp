// The title and attract screens in a headless run of Game: the title is flipped once
// and waits for Enter to be let go; the attract screen draws its picture, then the swirl.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/surface.h"
#include "tests/screens/fixture_media.h"
#include "tests/support/game_run.h"
#include "tests/support/game_states.h"
#include "tests/support/script_to_play.h"

namespace {

constexpr int kMusic[10] = {0, 1, 2, 3, 4, 5, 6, 0, 1, 2};
constexpr uint32_t kTitleColour = 0x001F;
constexpr uint32_t kAttractColour = 0xF800;

void WritePicture(const GameFolder& folder, const char* file, uint32_t colour) {
    Surface picture;
    ASSERT_TRUE(picture.Create(640, 480));
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            picture.PutPixel(x, y, colour);
        }
    }
    ASSERT_TRUE(picture.Save((folder.Path() + "/" + file).c_str()));
}

TEST(TitleScreenRun, ShownOnceUntilEnterIsLetGoThenTheSwirlOverTheAttractPicture) {
    GameFolder folder;
    WriteNumberedTextTables(folder, kMusic);
    WriteLevel(folder, 0, StandingFloorLevel());
    WritePicture(folder, "media/scr0.bmp", kTitleColour);
    WritePicture(folder, "media/scr1.bmp", kAttractColour);
    // Enter is held over 49 updates of the title's wait and let go at update 50.
    const std::string script = ScriptToPlay({1, 50, 52, 53, 55, -1}, {{58, "escape down"}});
    std::vector<std::string> shots;
    std::vector<std::string> args{"--max-updates", "2000"};
    for (int flip = 0; flip < 3; ++flip) {
        shots.push_back(folder.Path() + "/shot" + std::to_string(flip) + ".bmp");
        args.push_back("--shot");
        args.push_back(std::to_string(flip) + ":" + shots.back());
    }
    const GameRun run = RunGame(folder, {script, args});
    ASSERT_EQ(run.exitCode, 0) << run.errorText;

    const std::vector<nlohmann::json> states = run.Lines("state");
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[1]["from"], kStateTitle);
    EXPECT_EQ(states[1]["to"], kStateAttract);
    EXPECT_EQ(states[1]["update"], 51) << "the title ends with the update that sees the release";
    EXPECT_EQ(states[2]["from"], kStateAttract);
    EXPECT_EQ(states[2]["update"], 53) << "two attract frames, the second sees Escape";

    Surface title;
    ASSERT_TRUE(title.LoadBmp(shots[0].c_str()));
    EXPECT_EQ(title.GetPixel(10, 10), kTitleColour);
    // Flip 1 is already the attract screen: the title was flipped only once. The first
    // dot of the swirl is blended with weight 255 over the picture at (320, 192).
    for (int flip = 1; flip < 3; ++flip) {
        Surface attract;
        ASSERT_TRUE(attract.LoadBmp(shots[flip].c_str()));
        EXPECT_EQ(attract.GetPixel(10, 10), kAttractColour) << "flip " << flip;
        EXPECT_EQ(attract.GetPixel(320, 192), 62u << 5) << "flip " << flip;
        EXPECT_EQ(attract.GetPixel(321, 193), 62u << 5) << "flip " << flip;
    }
}

}  // namespace
