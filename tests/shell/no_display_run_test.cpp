// The real game started as a user starts it, without --headless, where there is no
// display at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/shell_fixtures.h"

namespace {

// The variables a run without a display must not find.
const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

// Game --trace <file> options..., without --headless or a seed given for it.
GameRun RunDesktopGame(const GameFolder& folder, const std::vector<std::string>& options,
                       const std::vector<std::string>& env) {
    GameLaunch launch;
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

}  // namespace
