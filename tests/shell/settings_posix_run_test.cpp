// Settings paths on POSIX, where a file's name is any bytes: names in Latin-1 (no UTF-8)
// are read and traced as UTF-8. (On Windows every name is UTF-16 and reaches the game as
// UTF-8 already.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/shell_fixtures.h"

namespace {

// A settings file and a screenshot folder named in Latin-1, as older systems name files: the
// trace holds both paths as UTF-8 (the harness fails on a line that is not), and the files are
// where the bytes say.
TEST(SettingsRun, PathsInLatin1AreTracedAsUtf8) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    const std::string config = folder.Path() + "/Einstellungen f\xFCr mich.cfg";
    const std::string shots = folder.Path() + "/Bilder \xE4\xF6";
    folder.WriteFile("Einstellungen f\xFCr mich.cfg", "screenshots = " + shots + "\n");
    GameLaunch launch("2 screenshot down\n3 screenshot up\n",
                      {"--max-updates", "6", "--config", config});
    const GameRun run = RunGame(folder, launch);
    EXPECT_EQ(run.exitCode, 3) << run.errorText;
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.front().at("file"), folder.Path() + "/Einstellungen f\xC3\xBCr mich.cfg");
    const std::vector<nlohmann::json> lines = run.Lines("screenshot");
    ASSERT_EQ(lines.size(), 1u) << run.errorText;
    EXPECT_EQ(lines[0].at("file"), folder.Path() + "/Bilder \xC3\xA4\xC3\xB6/brumbix-0001.png");
    EXPECT_TRUE(std::filesystem::is_regular_file(shots + "/brumbix-0001.png"));
}

}  // namespace
