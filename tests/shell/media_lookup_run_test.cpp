// Which folder the real game reads its media from, in headless runs: the harness starts
// it as bin/Game of the run's folder with $XDG_DATA_DIRS set to data/ there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/shell_fixtures.h"
#include "tests/support/script_to_play.h"

namespace {

// From the title through the attract screen into the first level's intro, which starts
// the music the level-music table names for level 0.
const std::string kToFirstIntro = ScriptToPlay(kToPlayInTens);

TEST(MediaLookupRun, TheFirstFolderWithAllTablesIsUsedUnderTheGamesOwnNames) {
    const std::vector<std::string> places = {"media", "bin/media", "share/brumbix/media",
                                             "data/brumbix/media"};
    const struct {
        std::vector<int> holding;  // indices into places
        int used;
    } cases[] = {
        {{0, 1, 2, 3}, 0}, {{1, 2, 3}, 1}, {{2, 3}, 2}, {{3}, 3}, {{0, 3}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("expected " + places[c.used]);
        GameFolder folder;
        for (int place : c.holding) {
            WriteMediaInto(folder, places[place], place + 1);
        }
        const GameRun run = RunGame(folder, {kToFirstIntro, {"--max-updates", "40"}});
        EXPECT_EQ(run.exitCode, 3) << run.errorText;
        EXPECT_EQ(FirstSong(run), "media/mus" + std::to_string(c.used + 1) + ".mod");
    }
}

// A media folder in the current folder that lacks a table does not count: the tables
// and every other file come from the next folder that has them all.
TEST(MediaLookupRun, AnIncompleteOrDirectoryTableIsPassedOver) {
    GameFolder folder;
    WriteMediaInto(folder, "media", 1);
    folder.RemoveFile("media/txt3.txt");
    folder.RemoveFile("media/lvl0.map");
    folder.WriteFile("media/txt3.txt/inside", "");
    WriteMediaInto(folder, "share/brumbix/media", 2);
    const GameRun run = RunGame(
        folder, {ScriptToPlay(kToPlayInTens, {{40, "enter down"}}), {"--max-updates", "60"}});
    EXPECT_EQ(run.exitCode, 3) << run.errorText;
    EXPECT_EQ(FirstSong(run), "media/mus2.mod");
    EXPECT_TRUE(run.Lines("message").empty()) << run.errorText;
    EXPECT_FALSE(run.Lines("play").empty());
}

TEST(MediaLookupRun, WithoutTablesAnywhereTheMessageComesAndTheFoldersAreListed) {
    GameFolder folder;
    WriteMediaInto(folder, "elsewhere/media", 1);
    const GameRun run = RunGame(folder, {});
    EXPECT_EQ(run.exitCode, 1) << run.errorText;
    const std::vector<nlohmann::json> messages = run.Lines("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].at("text"), "Konnte die Datei 'media/txt2.txt' nicht lesen!");
    const std::string listed = "looked in:\n  ./media\n  " + folder.Path() + "/bin/media\n  " +
                               folder.Path() + "/share/brumbix/media\n  " + folder.Path() +
                               "/data/brumbix/media\n";
    EXPECT_NE(run.errorText.find(listed), std::string::npos) << run.errorText;
}

}  // namespace
