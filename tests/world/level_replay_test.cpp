// The loader inside the running game: a level's spawn grid, walked column by column,
// decides which Flyers the first play frame shows and where the player starts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/fixture_levels.h"
#include "tests/support/game_run.h"
#include "tests/support/script_to_play.h"

namespace {

// Through the title (Enter pressed and let go), the attract screen (Escape) and the
// first intro (Enter); play then begins and Escape ends it a few frames later.
const std::string kScript = ScriptToPlay(kToPlayHoldingEnter, {{12, "escape down"}});

TEST(LevelReplayTest, TheSpawnGridPlacesPlayerAndFlyersInColumnOrder) {
    constexpr int kWidth = 30;
    constexpr int kHeight = 15;
    std::vector<int> main(kWidth * kHeight, 0);
    for (int column = 0; column < kWidth; ++column) {
        main[column + (kHeight - 1) * kWidth] = 7;  // a solid floor
    }
    std::vector<int> spawns(kWidth * kHeight, 0);
    // 70 Flyer codes, five to a column; only the first 64 in column order fit.
    std::vector<std::pair<int, int>> flyers;
    for (int column = 6; flyers.size() < 70; ++column) {
        for (int row = 0; row < 10 && flyers.size() < 70; row += 2) {
            spawns[column + row * kWidth] = 2;
            flyers.push_back({column, row});
        }
    }
    spawns[2 + 9 * kWidth] = 1;
    spawns[5 + 1 * kWidth] = 1;  // later in column order: this one places the player

    GameFolder folder;
    folder.CopyBuiltMedia();
    const std::string level = MakeLevelFile(kWidth, kHeight, {}, main, {}, spawns);
    for (int n = 0; n < 10; ++n) {
        folder.WriteFile("media/lvl" + std::to_string(n) + ".map", level);
    }
    const GameRun run = RunGame(folder, {kScript});
    ASSERT_EQ(run.exitCode, 0) << run.errorText;
    const std::vector<nlohmann::json> frames = run.Lines("play");
    ASSERT_FALSE(frames.empty()) << run.errorText;

    // The first frame has made one step: a Flyer moves 8 pixels sideways and keeps its row.
    const nlohmann::json& first = frames[0];
    EXPECT_EQ(first["player"]["x"].get<int>(), 160);
    EXPECT_GE(first["player"]["y"].get<int>(), 48);
    EXPECT_LT(first["player"]["y"].get<int>(), 48 + 32);
    const nlohmann::json& shown = first["flyers"];
    ASSERT_EQ(shown.size(), 64u);
    for (size_t n = 0; n < shown.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(shown[n][0].get<int>(), static_cast<int>(n));
        const int x = shown[n][1].get<int>();
        EXPECT_TRUE(x == 32 * flyers[n].first - 8 || x == 32 * flyers[n].first + 8) << x;
        EXPECT_EQ(shown[n][2].get<int>(), 32 * flyers[n].second);
    }
}

}  // namespace
