// Which folder the real game reads its media from on Windows: media\ in the current
// folder, then media\ beside Game.exe (the harness starts it as bin\Game.exe of the
// run's folder), found from the program's own file name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/shell/shell_fixtures.h"
#include "tests/support/script_to_play.h"

namespace {

const std::string kToFirstIntro = ScriptToPlay(kToPlayInTens);

TEST(MediaLookupWindowsRun, TheCurrentFolderThenBesideTheProgram) {
    const std::vector<std::string> places = {"media", "bin/media"};
    const struct {
        std::vector<int> holding;  // indices into places
        int used;
    } cases[] = {{{0, 1}, 0}, {{1}, 1}, {{0}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("expected " + places[c.used]);
        GameFolder folder;
        for (int place : c.holding) {
            WriteMediaInto(folder, places[place], place + 1);
        }
        const GameRun run = RunGame(folder, {kToFirstIntro, {"--max-updates", "40"}});
        EXPECT_EQ(run.exitCode, 3) << run.errorText;
        // The game's own names stay "media/...", wherever the files came from.
        EXPECT_EQ(FirstSong(run), "media/mus" + std::to_string(c.used + 1) + ".mod");
    }
}

TEST(MediaLookupWindowsRun, WithoutTablesTheFoldersLookedInAreListed) {
    GameFolder folder;
    const GameRun run = RunGame(folder, {});
    EXPECT_EQ(run.exitCode, 1) << run.errorText;
    std::string program = folder.Path() + "\\bin\\media";
    std::replace(program.begin(), program.end(), '/', '\\');
    const std::string listed = "looked in:\n  .\\media\n  " + program + "\n";
    EXPECT_NE(run.errorText.find(listed), std::string::npos) << run.errorText;
}

}  // namespace
