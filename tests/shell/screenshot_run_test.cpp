// Screenshots in headless runs of the real game, with the home and config folders in
// the test's own folder: where they go, their names, their pictures and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/shell_fixtures.h"
#include "tests/support/game_states.h"

namespace fs = std::filesystem;

namespace {

// F12 twice on the title screen, which flips once and then waits.
constexpr char kTwoShots[] =
    "3 screenshot down\n4 screenshot up\n6 screenshot down\n7 screenshot up\n";

TEST(ScreenshotRun, SavedInThePicturesFolderUnderTheFirstFreeNames) {
    const struct {
        const char* what;
        const char* userDirsFile;  // below the folder; none when null
        const char* userDirs;      // '@' stands for the folder
        bool configHomeSet;        // XDG_CONFIG_HOME=<folder>/cfg, else unset
        const char* pictures;      // below the folder
        bool firstNameTaken;       // brumbix-0001.png is there before the run
    } cases[] = {
        {"no user-dirs.dirs", nullptr, "", true, "Pictures", true},
        {"$HOME in user-dirs.dirs", "cfg/user-dirs.dirs",
         "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", true, "Bilder",
         false},
        {"~/.config without XDG_CONFIG_HOME", ".config/user-dirs.dirs",
         "XDG_PICTURES_DIR=\"@/Fotos/\"\n", false, "Fotos", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder folder;
        folder.CopyBuiltMedia();
        if (c.userDirsFile != nullptr) {
            std::string text = c.userDirs;
            const size_t at = text.find('@');
            if (at != std::string::npos) {
                text.replace(at, 1, folder.Path());
            }
            folder.WriteFile(c.userDirsFile, text);
        }
        const std::string shots = folder.Path() + "/" + c.pictures + "/Brumbix/";
        if (c.firstNameTaken) {
            folder.WriteFile(std::string(c.pictures) + "/Brumbix/brumbix-0001.png", "mine");
        }
        GameLaunch launch(kTwoShots, {"--max-updates", "10", "--shot", "0:title.png"});
        launch.env = {"HOME=" + folder.Path(), c.configHomeSet
                                                   ? "XDG_CONFIG_HOME=" + folder.Path() + "/cfg"
                                                   : "XDG_CONFIG_HOME"};
        const GameRun run = RunGame(folder, launch);
        EXPECT_EQ(run.exitCode, 3) << run.errorText;

        const std::vector<std::string> names =
            c.firstNameTaken ? std::vector<std::string>{"brumbix-0002.png", "brumbix-0003.png"}
                             : std::vector<std::string>{"brumbix-0001.png", "brumbix-0002.png"};
        const std::vector<nlohmann::json> lines = run.Lines("screenshot");
        ASSERT_EQ(lines.size(), 2u);
        const std::string title = ReadFile(folder.Path() + "/title.png");
        ASSERT_FALSE(title.empty());
        for (size_t i = 0; i < 2; ++i) {
            const std::string file = shots + names[i];
            EXPECT_EQ(lines[i].at("file"), file);
            EXPECT_EQ(lines[i].at("update"), i == 0 ? 4 : 7);
            EXPECT_NE(run.errorText.find("screenshot saved as " + file + "\n"), std::string::npos)
                << run.errorText;
            // The picture shown: the title, exactly as --shot saves it.
            EXPECT_EQ(ReadFile(file), title) << file;
        }
        if (c.firstNameTaken) {
            EXPECT_EQ(ReadFile(shots + "brumbix-0001.png"), "mine");
        }
    }
}

// A folder that cannot be made: one line on stderr with the path and the reason at
// every press, an error in the trace, and the game goes on.
TEST(ScreenshotRun, AFailureIsToldAndTheGameGoesOn) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    folder.WriteFile("Pictures", "a file where the folder would be");
    GameLaunch launch(std::string(kTwoShots) + "8 enter down\n9 enter up\n",
                      {"--max-updates", "12"});
    launch.env = {"HOME=" + folder.Path(), "XDG_CONFIG_HOME"};
    const GameRun run = RunGame(folder, launch);
    EXPECT_EQ(run.exitCode, 3) << run.errorText;
    const std::vector<nlohmann::json> lines = run.Lines("screenshot");
    ASSERT_EQ(lines.size(), 2u);
    const std::string path = folder.Path() + "/Pictures/Brumbix";
    for (const nlohmann::json& line : lines) {
        EXPECT_FALSE(line.contains("file"));
        const std::string error = line.at("error");
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        EXPECT_GT(error.size(), path.size() + 2);
    }
    EXPECT_NE(run.errorText.find("cannot save the screenshot " + path + ": "), std::string::npos)
        << run.errorText;
    // The title was left on Enter as usual.
    const std::vector<std::pair<int, int>> changes = StateChanges(run);
    EXPECT_NE(std::find(changes.begin(), changes.end(), std::make_pair(kStateTitle, kStateAttract)),
              changes.end());
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
