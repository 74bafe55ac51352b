/*
 * Builds a game folder, puts one hostile file into it, runs the game under the address-space cap
 * and checks exit code, trace lines and peak memory. Every run goes through RunCapped. Songs,
 * samples and pictures share RunWithMediaRefused, which expects the run to reach its update limit,
 * while text tables, levels and input scripts expect an early end with their own exit code. The
 * hostile file is always made last, after the folder's normal contents.
 */
#include "tests/shell/outside_run.h"

#include <gtest/gtest.h>

#include "tests/shell/shell_fixtures.h"
#include "tests/support/script_to_play.h"

namespace {

// Runs that are not stuck end within seconds; a hang fails fast.
constexpr int kRunSeconds = 60;
constexpr int kUpdates = 300;

// Up is pressed at update 120 and let go at 124, well before the limit of 300, so play goes on
// after the jump.
const std::string kToTheFirstJump = ScriptToPlay(kToPlayInTens, {{120, "up down"}, {124, "up up"}});

}  // namespace

GameRun RunCapped(const GameFolder& folder, const std::string& script,
                  const std::vector<std::string>& args) {
    GameLaunch launch;
    launch.script = script;
    launch.args = args;
    launch.capAddressSpace = true;
    launch.timeLimitSeconds = kRunSeconds;
    return RunGame(folder, launch);
}

GameRun RunToTheFirstJump(GameFolder& folder) {
    return RunCapped(folder, kToTheFirstJump, {"--max-updates", std::to_string(kUpdates)});
}

void ExpectRefused(const GameRun& run, const OutsideCase& c) {
    const std::vector<nlohmann::json> refused = run.Lines("refused");
    // An ASSERT leaves only this function; the caller's checks still run. It guards the index
    // below.
    ASSERT_EQ(refused.size(), 1u) << run.errorText;
    EXPECT_EQ(refused[0].value("file", ""), c.file);
    // A prefix match: "over" accepts any reason that starts with it, whatever follows.
    EXPECT_EQ(refused[0].value("why", "").rfind(c.why, 0), 0u) << refused[0].dump();
    EXPECT_LT(run.peakRssKb, kPeakRssLimitKb);
}

GameRun RunWithMediaRefused(const OutsideCase& c) {
    GameFolder folder;
    folder.CopyBuiltMedia();
    // Must follow the copy, since the fixture clears the built file to take its place.
    c.make(folder, c.file);
    const GameRun run = RunToTheFirstJump(folder);
    EXPECT_EQ(run.exitCode, 3) << run.errorText;
    ExpectRefused(run, c);
    EXPECT_TRUE(run.Lines("message").empty());
    return run;
}

void ExpectSilentButPlayedOn(const OutsideCase& c) {
    SCOPED_TRACE(c.name);
    const GameRun run = RunWithMediaRefused(c);
    const std::vector<nlohmann::json> sounds = run.Lines("sound");
    // The second sound is the jump's, so a run that stopped short of the jump fails here.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1].value("file", ""), "media/snd1.wav");
    const std::vector<nlohmann::json> music = run.Lines("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].value("file", ""), "media/mus0.mod");
}

void ExpectPictureLeftEmpty(const OutsideCase& c) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(RunWithMediaRefused(c).Lines("play").empty());
}

void ExpectTextTableFailure(const OutsideCase& c, const char* message) {
    SCOPED_TRACE(c.name);
    GameFolder folder;
    WriteGermanTextTables(folder);
    c.make(folder, c.file);
    // No script is needed: the failure comes during start-up.
    const GameRun run = RunCapped(folder, "", {});
    EXPECT_EQ(run.exitCode, 1) << run.errorText;
    ExpectRefused(run, c);
    const std::vector<nlohmann::json> messages = run.Lines("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].value("text", ""), message);
}

void ExpectLevelNotLoaded(const OutsideCase& c) {
    SCOPED_TRACE(c.name);
    GameFolder folder;
    WriteGermanTextTables(folder);
    c.make(folder, c.file);
    const GameRun run = RunToTheFirstJump(folder);
    EXPECT_EQ(run.exitCode, 1) << run.errorText;
    ExpectRefused(run, c);
    const std::vector<nlohmann::json> messages = run.Lines("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].value("text", ""), "Konnte den Level 'media/lvl0.map' nicht laden!");
}

void ExpectBadInputScript(const MakeOutsideFile& make, const char* reason) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    make(folder, "script.input");
    const std::string script = folder.Path() + "/script.input";
    // The script goes in through --input, and the refusal is looked for in the error text as path,
    // colon, reason, not in a refused line.
    const GameRun run = RunCapped(folder, "", {"--input", script});
    EXPECT_EQ(run.exitCode, 2) << run.errorText;
    EXPECT_NE(run.errorText.find(script + ": " + reason), std::string::npos) << run.errorText;
    EXPECT_LT(run.peakRssKb, kPeakRssLimitKb);
}
