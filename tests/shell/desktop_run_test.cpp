// The real game started as a user starts it, without --headless: with no display at
// all, and in a window on a (virtual) X display, where its seed comes from the clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/shell/shell_fixtures.h"
#include "tests/support/script_to_play.h"

namespace {

// The variables a run without a display must not find.
const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

// Game --trace <file> [--input <script>] options..., without --headless or a seed
// given for it.
GameRun RunDesktopGame(const GameFolder& folder, const std::vector<std::string>& options,
                       const std::vector<std::string>& env, const std::string& script = "") {
    GameLaunch launch;
    launch.script = script;
    launch.args = options;
    launch.seed = std::nullopt;
    launch.env = env;
    launch.headless = false;
    return RunGame(folder, launch);
}

// No display: one line on standard error that says so and names the variables looked
// at, exit code 1, and no trace of a game started invisibly.
void ExpectNoDisplay(const GameRun& run) {
    EXPECT_EQ(run.exitCode, 1) << run.errorText;
    ASSERT_FALSE(run.errorText.empty());
    EXPECT_EQ(run.errorText.find('\n'), run.errorText.size() - 1) << run.errorText;
    EXPECT_NE(run.errorText.find("no display found"), std::string::npos) << run.errorText;
    EXPECT_NE(run.errorText.find("DISPLAY"), std::string::npos) << run.errorText;
    EXPECT_NE(run.errorText.find("WAYLAND_DISPLAY"), std::string::npos) << run.errorText;
    EXPECT_TRUE(run.Lines("state").empty()) << "the game ran without a display";
}

TEST(DesktopRun, WithoutADisplayItSaysSoAndEndsWithOne) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    folder.WriteFile("media/lvl0.map", SmallLevel());
    ExpectNoDisplay(RunDesktopGame(folder, {"--seed", "1"}, kNoDisplay));
    ExpectNoDisplay(RunDesktopGame(folder, {"--window"}, kNoDisplay));
}

TEST(DesktopRun, SdlsInvisibleDriversAreOnlyForHeadlessRuns) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    folder.WriteFile("media/lvl0.map", SmallLevel());
    for (const char* driver : {"dummy", "offscreen", "evdev"}) {
        SCOPED_TRACE(driver);
        const std::vector<std::string> env = {"DISPLAY", "WAYLAND_DISPLAY",
                                              std::string("SDL_VIDEODRIVER=") + driver};
        const GameRun run = RunDesktopGame(folder, {"--window"}, env);
        ExpectNoDisplay(run);
        EXPECT_NE(run.errorText.find(driver), std::string::npos) << run.errorText;
    }
}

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
    // Title, attract screen, intro, then a few play frames.
    const std::string script = ScriptToPlay(kToPlayQuickly);
    const std::vector<std::string> options = {"--window", "--max-updates", "20"};
    const std::vector<std::string> env = {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"};
    const GameRun first = RunDesktopGame(folder, options, env, script);
    const GameRun second = RunDesktopGame(folder, options, env, script);
    for (const GameRun* run : {&first, &second}) {
        EXPECT_EQ(run->exitCode, 3) << run->errorText;
        ASSERT_EQ(FlyerDirections(*run).size(), kMoreFlyers + 1u) << run->errorText;
    }
    EXPECT_NE(FlyerDirections(first), FlyerDirections(second));
}

}  // namespace
