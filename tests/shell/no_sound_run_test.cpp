// No sound device, in headless runs of the real game: an audio driver that does not
// exist stands for a machine without sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/shell_fixtures.h"
#include "tests/support/script_to_play.h"

namespace {

const std::vector<std::string> kNoDevice = {"SDL_AUDIODRIVER=no-such-driver"};

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The message and exit code 1 as ever, and one line that says why and what to do.
TEST(NoSoundRun, AMissingDeviceIsToldWithSdlsReasonAndTheWayOut) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    GameLaunch launch;
    launch.env = kNoDevice;
    const GameRun run = RunGame(folder, launch);
    EXPECT_EQ(run.exitCode, 1) << run.errorText;
    const std::vector<nlohmann::json> messages = run.Lines("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].at("text"), "Error initializing output device.");
    EXPECT_EQ(CountOf(run.errorText, "--nosound"), 1u) << run.errorText;
    // SDL's reason names the driver it could not find.
    const size_t hint = run.errorText.find("--nosound");
    const size_t lineStart = run.errorText.rfind('\n', hint) + 1;
    const std::string line =
        run.errorText.substr(lineStart, run.errorText.find('\n', hint) - lineStart);
    EXPECT_NE(line.find("no-such-driver"), std::string::npos) << line;
    EXPECT_TRUE(run.Lines("play").empty());
}

// --nosound plays without opening a device, and the trace keeps every sound and music
// line of a run with sound.
TEST(NoSoundRun, NoSoundPlaysSilentlyWithEverySoundAndMusicLine) {
    const std::string script = ScriptToPlay(
        kToPlayInSteps, {{30, "right down"}, {40, "up down"}, {44, "up up"}, {90, "escape down"}});
    GameFolder silentFolder;
    silentFolder.CopyBuiltMedia();
    GameLaunch silentLaunch(script, {"--nosound"});
    silentLaunch.env = kNoDevice;
    const GameRun silent = RunGame(silentFolder, silentLaunch);
    GameFolder soundFolder;
    soundFolder.CopyBuiltMedia();
    const GameRun sound = RunGame(soundFolder, {script});
    EXPECT_EQ(silent.exitCode, 0) << silent.errorText;
    EXPECT_EQ(sound.exitCode, 0) << sound.errorText;
    EXPECT_TRUE(silent.Lines("message").empty());
    ASSERT_FALSE(sound.Lines("sound").empty());
    ASSERT_FALSE(sound.Lines("music").empty());
    EXPECT_EQ(silent.Lines("sound"), sound.Lines("sound"));
    EXPECT_EQ(silent.Lines("music"), sound.Lines("music"));
    EXPECT_EQ(silent.Lines("play"), sound.Lines("play"));
}

}  // namespace
