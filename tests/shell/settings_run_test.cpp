// The settings file in headless runs of the real game: the settings line that opens every
// trace, the command line over the file, bad lines, a --config that cannot be read, and the
// settings whose effect a headless run shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/shell_fixtures.h"

namespace {

// The default settings file of the run: config/brumbix/brumbix.cfg on Linux,
// config/Brumbix/brumbix.cfg (in %APPDATA%) on Windows.
constexpr const char* kDefaultFile = kRunSettingsFile;

// Title, attract screen and intro, then play with Right held from update 20.
constexpr const char* kWalkRight =
    "3 enter down\n5 enter up\n8 escape down\n10 escape up\n12 enter down\n14 enter up\n"
    "20 135 down\n";

// The first trace line, with the run stopped at the title.
nlohmann::json FirstLine(const GameRun& run) {
    EXPECT_FALSE(run.trace.empty()) << run.errorText;
    return run.trace.empty() ? nlohmann::json() : run.trace.front();
}

GameRun RunAtTitle(GameFolder& folder, const std::vector<std::string>& args = {}) {
    std::vector<std::string> all = {"--max-updates", "5"};
    all.insert(all.end(), args.begin(), args.end());
    return RunGame(folder, GameLaunch("", all));
}

TEST(SettingsRun, TheFirstTraceLineGivesTheSettingsInForce) {
    const nlohmann::json defaults = {
        {"t", "settings"},     {"update", 0},           {"file", nullptr},
        {"window", false},     {"scale", "fit"},        {"sound", true},
        {"music_volume", 100}, {"effects_volume", 100}, {"pause_on_focus_loss", true}};
    const std::string everyName =
        "# all of them\n"
        "window = yes\nscale = smooth\nsound = off\nmusic_volume = 40\n"
        "effects_volume = 0\npause_on_focus_loss = no\nscreenshots = shots\n"
        "left = A\nright = D\njump = W\nenter = Space\nescape = Q\npause = F1\n"
        "screenshot = F2\n";
    auto with = [&](nlohmann::json changes) {
        nlohmann::json line = defaults;
        if (changes.is_object()) {
            line.update(changes);
        }
        return line;
    };
    const struct {
        const char* what;
        std::string file;  // the default file's text; empty: no file
        std::vector<std::string> args;
        nlohmann::json expected;  // the changes to the defaults (null: none)
    } cases[] = {
        {"no file", "", {}, {}},
        {"every name",
         everyName,
         {},
         {{"window", true},
          {"scale", "smooth"},
          {"sound", false},
          {"music_volume", 40},
          {"effects_volume", 0},
          {"pause_on_focus_loss", false}}},
        {"--fullscreen wins over window = yes", "window = yes\n", {"--fullscreen"}, {}},
        {"--window wins over window = no", "window = no\n", {"--window"}, {{"window", true}}},
        {"--scale wins", "scale = smooth\n", {"--scale", "integer"}, {{"scale", "integer"}}},
        {"--nosound with sound = on", "sound = on\n", {"--nosound"}, {{"sound", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder folder;
        WriteGermanTextTables(folder);
        nlohmann::json expected = with(c.expected);
        if (!c.file.empty()) {
            folder.WriteFile(kDefaultFile, c.file);
            expected["file"] = folder.Path() + "/" + kDefaultFile;
        }
        const GameRun run = RunAtTitle(folder, c.args);
        EXPECT_EQ(run.exitCode, 3) << run.errorText;
        EXPECT_EQ(FirstLine(run), expected);
        EXPECT_EQ(run.errorText.find("ignored"), std::string::npos) << run.errorText;
    }
}

TEST(SettingsRun, ConfigNamesTheFileAndOneThatCannotBeReadIsABadOption) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    folder.WriteFile(kDefaultFile, "music_volume = 10\n");
    folder.WriteFile("mine.cfg", "music_volume = 20\n");
    const std::string mine = folder.Path() + "/mine.cfg";
    GameRun run = RunAtTitle(folder, {"--config", mine});
    EXPECT_EQ(FirstLine(run).at("file"), mine);
    EXPECT_EQ(FirstLine(run).at("music_volume"), 20);

    for (const std::string& bad : {folder.Path() + "/missing.cfg", folder.Path() + "/config"}) {
        SCOPED_TRACE(bad);
        run = RunAtTitle(folder, {"--config", bad});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.errorText.find("cannot read the settings file " + bad), std::string::npos)
            << run.errorText;
        EXPECT_TRUE(run.trace.empty());
    }
}

TEST(SettingsRun, BadLinesAreReportedAndTheGameStartsWithTheirDefaults) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    folder.WriteFile(kDefaultFile,
                     "scale = huge\nmusic_volume = 30\nvolume = 5\nleft = Right\nsound = maybe\n"
                     "jump = Nokey\npause = \xC0\x6C\ncol\x1B[31mour = 1\n");
    const GameRun run = RunAtTitle(folder);
    EXPECT_EQ(run.exitCode, 3) << run.errorText;
    const std::string file = folder.Path() + "/" + kDefaultFile;
    for (const std::string& warning :
         {file + ":1: scale must be fit, integer or smooth, not \"huge\"; ignored",
          file + ":3: unknown name \"volume\"; ignored",
          file + ":4: key Right is already given to right; ignored",
          file + ":5: sound must be on or off, not \"maybe\"; ignored",
          file + ":6: unknown key name \"Nokey\"; ignored",
          // SDL alone would read this overlong form as the comma key.
          file + ":7: the key name \"\\xC0l\" is not UTF-8; ignored",
          file + ":8: unknown name \"col\\x1B[31mour\"; ignored"}) {
        EXPECT_NE(run.errorText.find("Game: " + warning + "\n"), std::string::npos)
            << warning << "\n"
            << run.errorText;
    }
    EXPECT_EQ(FirstLine(run).at("scale"), "fit");
    EXPECT_EQ(FirstLine(run).at("sound"), true);
    EXPECT_EQ(FirstLine(run).at("music_volume"), 30);
}

TEST(SettingsRun, ADefaultFileThatCannotBeReadIsReportedAndIgnored) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    folder.WriteFile(std::string(kDefaultFile) + "/inside", "");  // a folder in its place
    const GameRun run = RunAtTitle(folder);
    EXPECT_EQ(run.exitCode, 3) << run.errorText;
    EXPECT_NE(run.errorText.find("brumbix.cfg: a directory; ignored"), std::string::npos)
        << run.errorText;
    EXPECT_EQ(FirstLine(run).at("file"), nullptr);
}

// sound = off opens no device: an audio driver that does not exist is never asked, and
// every music and sound line is still traced.
TEST(SettingsRun, SoundOffPlaysWithoutADevice) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    folder.WriteFile("media/lvl0.map", QuietLevel());
    folder.WriteFile(kDefaultFile, "sound = off\n");
    GameLaunch launch(kWalkRight, {"--max-updates", "40"});
    launch.env = {"SDL_AUDIODRIVER=nonexistent"};
    const GameRun run = RunGame(folder, launch);
    EXPECT_EQ(run.exitCode, 3) << run.errorText;
    EXPECT_TRUE(run.Lines("message").empty()) << run.errorText;
    EXPECT_FALSE(run.Lines("music").empty());
    EXPECT_FALSE(run.Lines("play").empty());
}

// The keys of the file act on the keyboard only: a script names the game's own keys, so
// swapping Left and Right and moving Right to D leaves the run exactly as it was.
TEST(SettingsRun, KeysLeaveInputScriptsAlone) {
    std::vector<nlohmann::json> traces[2];
    for (int withKeys = 0; withKeys < 2; ++withKeys) {
        GameFolder folder;
        WriteGermanTextTables(folder);
        folder.WriteFile("media/lvl0.map", QuietLevel());
        if (withKeys == 1) {
            folder.WriteFile(kDefaultFile, "left = Right\nright = D, Left\n");
        }
        const GameRun run = RunGame(folder, GameLaunch(kWalkRight, {"--max-updates", "60"}));
        EXPECT_EQ(run.exitCode, 3) << run.errorText;
        ASSERT_GT(run.trace.size(), 1u);
        traces[withKeys].assign(run.trace.begin() + 1, run.trace.end());
        const std::vector<nlohmann::json> play = run.Lines("play");
        ASSERT_GT(play.size(), 30u);
        EXPECT_GT(play.back().at("player").at("x"), play.front().at("player").at("x"));
    }
    EXPECT_EQ(traces[0], traces[1]);
}

TEST(SettingsRun, ScreenshotsGoToTheFolderOfTheSetting) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    const std::string shots = folder.Path() + "/my shots";
    folder.WriteFile(kDefaultFile, "screenshots = " + shots + "\n");
    GameLaunch launch("2 screenshot down\n3 screenshot up\n", {"--max-updates", "6"});
    launch.env = {"HOME=" + folder.Path()};
    const GameRun run = RunGame(folder, launch);
    const std::vector<nlohmann::json> lines = run.Lines("screenshot");
    ASSERT_EQ(lines.size(), 1u) << run.errorText;
    EXPECT_EQ(lines[0].at("file"), shots + "/brumbix-0001.png");
    EXPECT_TRUE(std::filesystem::is_regular_file(shots + "/brumbix-0001.png"));
}

}  // namespace
