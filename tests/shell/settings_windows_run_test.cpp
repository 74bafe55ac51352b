// Names beyond any ANSI code page on Windows: the command line reaches the game as UTF-8
// (from its UTF-16 form), and the settings file and the screenshot folder it names are
// found and made under their UTF-16 names, and traced as UTF-8.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/shell/shell_fixtures.h"

namespace {

TEST(SettingsWindowsRun, UnicodeNamesReachTheirFiles) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    // "für mich 一" and "Bilder äö 一" in UTF-8.
    const std::string configName = "Einstellungen f\xC3\xBCr mich \xE4\xB8\x80.cfg";
    const std::string config = folder.Path() + "/" + configName;
    const std::string shots = folder.Path() + "/Bilder \xC3\xA4\xC3\xB6 \xE4\xB8\x80";
    // Written by its UTF-16 name: a narrow name would pass through the ANSI code page.
    std::ofstream(std::filesystem::u8path(config), std::ios::binary)
        << "screenshots = " << shots << "\nmusic_volume = 40\n";
    const GameRun run = RunGame(folder, {"2 screenshot down\n3 screenshot up\n",
                                         {"--max-updates", "6", "--config", config}});
    EXPECT_EQ(run.exitCode, 3) << run.errorText;
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.front().at("file"), config);
    EXPECT_EQ(run.trace.front().at("music_volume"), 40);
    const std::vector<nlohmann::json> lines = run.Lines("screenshot");
    ASSERT_EQ(lines.size(), 1u) << run.errorText;
    EXPECT_EQ(lines[0].at("file"), shots + "/brumbix-0001.png");
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::u8path(shots) / "brumbix-0001.png"));
}

}  // namespace
