// The start-up's failures and their messages, in headless runs of the real game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/shell_fixtures.h"
#include "tests/support/game_states.h"

namespace {

std::vector<std::string> Messages(const GameRun& run) {
    std::vector<std::string> texts;
    for (const nlohmann::json& line : run.Lines("message")) {
        texts.push_back(line.at("text").get<std::string>());
    }
    return texts;
}

// A failed start-up shows its one message, then one pass of the shutdown and one of
// the quit state, and ends with exit code 1.
void ExpectFailedStartup(const GameRun& run, const std::string& message) {
    EXPECT_EQ(run.exitCode, 1) << run.errorText;
    EXPECT_EQ(Messages(run), std::vector<std::string>{message});
    EXPECT_EQ(StateChanges(run), StateCourse({kStateStartup, kStateShutdown, kStateQuit}));
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.back().value("t", ""), "exit");
    EXPECT_EQ(run.trace.back().value("code", -1), 1);
    // The message goes to standard error once (there is no display to show it on).
    const size_t at = run.errorText.find(message);
    EXPECT_NE(at, std::string::npos) << run.errorText;
    EXPECT_EQ(run.errorText.find(message, at + 1), std::string::npos) << run.errorText;
}

TEST(StartupRun, WithoutLevelNamesOneMessageNamesTheFile) {
    GameFolder folder;
    WriteGermanTextTables(folder, kSignTexts | kLevelMusic);
    const GameRun run = RunGame(folder, {});
    const std::vector<std::string> messages = Messages(run);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("txt2.txt"), std::string::npos) << messages[0];
    ExpectFailedStartup(run, messages[0]);
}

TEST(StartupRun, MissingSignTextsAndMusicTableHaveTheirTexts) {
    const struct {
        int tables;
        std::string message;
    } cases[] = {
        {kLevelNames | kLevelMusic, "Konnte die Datei 'txt0.txt' nicht entpacken!"},
        {kLevelNames | kSignTexts, "Konnte die Datei 'txt3.txt' nicht entpacken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        GameFolder folder;
        WriteGermanTextTables(folder, c.tables);
        ExpectFailedStartup(RunGame(folder, {}), c.message);
    }
}

TEST(StartupRun, AnotherMixerVersionIsRefused) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    GameLaunch launch;
    launch.env = {"BRUMBIX_TEST_MIXER_VERSION=2.0.99"};
    ExpectFailedStartup(RunGame(folder, launch), "Falsche Version der Fmod-API!");
}

TEST(StartupRun, AnAudioDeviceThatCannotOpenGivesTheOutputDeviceText) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    GameLaunch launch;
    launch.env = {"SDL_AUDIODRIVER=nonexistent"};
    ExpectFailedStartup(RunGame(folder, launch), "Error initializing output device.");
}

// With only the text tables (no pictures, modules or samples) the start-up succeeds
// silently; the title then waits for Enter until the update limit ends the run.
TEST(StartupRun, RunsWithoutPicturesAndEndsAtTheUpdateLimit) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    const GameRun run = RunGame(folder, {"", {"--max-updates", "40"}});
    EXPECT_EQ(run.exitCode, 3) << run.errorText;
    EXPECT_TRUE(Messages(run).empty());
    EXPECT_EQ(StateChanges(run), StateCourse({kStateStartup, kStateTitle}));
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.back(), nlohmann::json::parse(R"({"t":"exit","update":40,"code":3})"));
}

}  // namespace
