// Pause from an input script in headless runs of the real game: while paused no
// play frame runs, and play goes on at the next frame number exactly as if the pause
// had not been.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/shell/shell_fixtures.h"
#include "tests/support/game_states.h"
#include "tests/support/script_to_play.h"

namespace {

// Title, attract screen and intro; the first play frame reads input update 21.
const std::string kToPlay = ScriptToPlay(kToPlayInSteps);

// The lines of the type without their update numbers.
std::vector<nlohmann::json> WithoutUpdates(const GameRun& run, const std::string& type) {
    std::vector<nlohmann::json> lines = run.Lines(type);
    for (nlohmann::json& line : lines) {
        line.erase("update");
    }
    return lines;
}

class PauseRun : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.CopyBuiltMedia();
        // Screenshots go to the run's Pictures/Brumbix: on Linux through HOME (Env), on
        // Windows, whose Pictures folder no variable moves, through the settings file
        // (which Linux does not read here: its XDG_CONFIG_HOME is unset).
        folder_.WriteFile(kRunSettingsFile,
                          "screenshots = " + folder_.Path() + "/Pictures/Brumbix\n");
    }

    GameRun Run(const std::string& script, const std::vector<std::string>& args = {}) {
        GameLaunch launch(script, args);
        launch.env = Env();
        return RunGame(folder_, launch);
    }

    // Screenshots go below the test's folder.
    std::vector<std::string> Env() const { return {"HOME=" + folder_.Path(), "XDG_CONFIG_HOME"}; }

    GameFolder folder_;
};

// Paused for the updates 40 ... 59 with Right held all along; Enter resumes at 60.
// The same game without the pause, every later key 20 updates earlier, plays the
// same frames with the same numbers, sounds and music.
TEST_F(PauseRun, NoPlayFrameWhilePausedAndPlayGoesOnAtTheNextFrame) {
    const GameRun paused = Run(kToPlay +
                                   "30 right down\n40 pause down\n42 pause up\n"
                                   "60 enter down\n62 enter up\n80 escape down\n",
                               {"--record", "record.txt"});
    const GameRun plain = Run(kToPlay + "30 right down\n60 escape down\n");
    ASSERT_EQ(paused.exitCode, 0) << paused.errorText;
    ASSERT_EQ(plain.exitCode, 0) << plain.errorText;

    const std::vector<nlohmann::json> pauses = paused.Lines("pause");
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(pauses[0],
              nlohmann::json::parse(R"({"t":"pause","update":41,"on":true,"why":"key"})"));
    EXPECT_EQ(pauses[1],
              nlohmann::json::parse(R"({"t":"pause","update":61,"on":false,"why":"key"})"));
    EXPECT_TRUE(plain.Lines("pause").empty());

    const std::vector<nlohmann::json> frames = paused.Lines("play");
    for (size_t i = 0; i < frames.size(); ++i) {
        const int update = frames[i].at("update");
        EXPECT_FALSE(update >= 41 && update < 61) << frames[i].dump();
        EXPECT_EQ(frames[i].at("frame"), static_cast<int>(i));
    }
    EXPECT_EQ(WithoutUpdates(paused, "play"), WithoutUpdates(plain, "play"));
    EXPECT_EQ(WithoutUpdates(paused, "sound"), WithoutUpdates(plain, "sound"));
    EXPECT_EQ(WithoutUpdates(paused, "music"), WithoutUpdates(plain, "music"));
    // The last frame before the pause ran at update 40, the next in the pass that
    // resumed.
    const auto before = std::find_if(frames.begin(), frames.end(),
                                     [](const nlohmann::json& f) { return f.at("update") == 40; });
    ASSERT_TRUE(before != frames.end() && before + 1 != frames.end());
    EXPECT_EQ((before + 1)->at("update"), 61);

    const std::string record = ReadFile(folder_.Path() + "/record.txt");
    EXPECT_NE(record.find("\n40 pause down\n42 pause up\n"), std::string::npos) << record;
}

// Right let go while paused: no play frame saw the release, yet the walk ends with
// the pause, as it would have ended without one.
TEST_F(PauseRun, AWalkLetGoWhilePausedEndsWithThePause) {
    const GameRun run = Run(kToPlay +
                            "30 right down\n40 pause down\n42 pause up\n45 right up\n"
                            "60 enter down\n62 enter up\n80 escape down\n");
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    int xFirst = -1;
    int xBefore = -1;
    std::vector<int> xAfter;
    for (const nlohmann::json& frame : run.Lines("play")) {
        const int x = frame.at("player").at("x");
        xFirst = xFirst < 0 ? x : xFirst;
        if (frame.at("update") <= 40) {
            xBefore = x;
        } else {
            xAfter.push_back(x);
        }
    }
    EXPECT_GT(xBefore, xFirst);
    EXPECT_EQ(xAfter, std::vector<int>(xAfter.size(), xBefore));
    EXPECT_FALSE(xAfter.empty());
}

// Escape ends the game from the pause; the picture stays as it is while paused, with
// the pause text over the last frame.
TEST_F(PauseRun, EscapeEndsTheGameAndThePictureStays) {
    const GameRun run = Run(kToPlay +
                            "40 pause down\n40 screenshot down\n41 screenshot up\n"
                            "45 screenshot down\n46 screenshot up\n"
                            "55 screenshot down\n56 screenshot up\n60 escape down\n");
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    ASSERT_EQ(run.Lines("pause").size(), 1u);
    EXPECT_EQ(run.Lines("play").back().at("update"), 40);
    const std::vector<std::pair<int, int>> changes = StateChanges(run);
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(changes[changes.size() - 2], std::make_pair(kStatePlay, kStateShutdown));
    EXPECT_EQ(run.Lines("state")[changes.size() - 2].at("update"), 61);

    const std::string shots = folder_.Path() + "/Pictures/Brumbix/";
    const std::string lastFrame = ReadFile(shots + "brumbix-0001.png");
    const std::string pausedEarly = ReadFile(shots + "brumbix-0002.png");
    const std::string pausedLate = ReadFile(shots + "brumbix-0003.png");
    ASSERT_FALSE(lastFrame.empty());
    EXPECT_NE(pausedEarly, lastFrame);
    EXPECT_EQ(pausedLate, pausedEarly);
}

}  // namespace
