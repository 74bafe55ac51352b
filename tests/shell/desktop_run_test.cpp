// The real game started as a user starts it, without --headless, in a window on a
// (virtual) X display, where its seed comes from the clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/shell/shell_fixtures.h"
#include "tests/support/script_to_play.h"

namespace {

// Forty Flyers more than the small level's one: two seeds give the same forty-one
// directions only by a chance of one in 2^41.
constexpr int kMoreFlyers = 40;

// The Flyers' horizontal speeds in the first play frame.
std::vector<int> FlyerDirections(const GameRun& run) {
    std::vector<int> directions;
    const std::vector<nlohmann::json> play = run.Lines("play");
    if (!play.empty()) {
        for (const nlohmann::json& flyer : play.front().at("flyers")) {
            directions.push_back(flyer.at(3).get<int>());
        }
    }
    return directions;
}

TEST(DesktopRun, TwoStartsWithoutASeedPlayDifferently) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    }
    GameFolder folder;
    WriteGermanTextTables(folder);
    folder.WriteFile("media/lvl0.map", SmallLevel(kMoreFlyers));
    // Title, attract screen, intro, then a few play frames, in a window and without a
    // seed given for it.
    GameLaunch launch(ScriptToPlay(kToPlayQuickly), {"--window", "--max-updates", "20"});
    launch.seed = std::nullopt;
    launch.env = {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"};
    launch.headless = false;
    const GameRun first = RunGame(folder, launch);
    const GameRun second = RunGame(folder, launch);
    for (const GameRun* run : {&first, &second}) {
        EXPECT_EQ(run->exitCode, 3) << run->errorText;
        ASSERT_EQ(FlyerDirections(*run).size(), kMoreFlyers + 1u) << run->errorText;
    }
    EXPECT_NE(FlyerDirections(first), FlyerDirections(second));
}

}  // namespace
