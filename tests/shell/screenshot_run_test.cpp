// Screenshots in headless runs of the real game, with the home and config folders in
// the test's own folder: where they go, their names, their pictures and failures.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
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

// F12 pressed count times on the title screen, two updates apart.
std::string Shots(int count) {
    std::string script;
    for (int i = 0; i < count; ++i) {
        script += std::to_string(3 + 2 * i) + " screenshot down\n" + std::to_string(4 + 2 * i) +
                  " screenshot up\n";
    }
    return script;
}

// A run with the built media (the title picture makes a PNG of about 30 KB) whose
// screenshots go to folder; nothing else is written there.
GameRun RunShots(int count, const std::string& shots, unsigned long long fileSizeLimit = 0) {
    GameFolder folder;
    folder.CopyBuiltMedia();
    folder.WriteFile("config/brumbix/brumbix.cfg", "screenshots = " + shots + "\n");
    GameLaunch launch(Shots(count), {"--max-updates", std::to_string(4 + 2 * count)});
    launch.fileSizeLimit = fileSizeLimit;
    return RunGame(folder, launch);
}

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Three games saving 120 screenshots each into one folder at the same time: every picture
// gets a name of its own, none is written over, and each name holds a whole picture.
TEST(ScreenshotRun, GamesSavingIntoOneFolderNeverShareAName) {
    constexpr int kGames = 3;
    constexpr int kShotsEach = 120;
    TempFolder shots("shared-shots");
    std::vector<std::unique_ptr<GameFolder>> folders;
    std::vector<std::unique_ptr<GameProcess>> games;
    for (int i = 0; i < kGames; ++i) {
        folders.push_back(std::make_unique<GameFolder>());
        folders.back()->CopyBuiltMedia();
        folders.back()->WriteFile("config/brumbix/brumbix.cfg",
                                  "screenshots = " + shots.Path() + "\n");
    }
    for (int i = 0; i < kGames; ++i) {
        games.push_back(std::make_unique<GameProcess>(
            *folders[i],
            GameLaunch(Shots(kShotsEach), {"--max-updates", std::to_string(4 + 2 * kShotsEach)})));
    }
    std::set<std::string> claimed;
    size_t saved = 0;
    for (auto& game : games) {
        const GameRun run = game->Finish();
        EXPECT_EQ(run.exitCode, 3) << run.errorText;
        for (const nlohmann::json& line : run.Lines("screenshot")) {
            ASSERT_TRUE(line.contains("file")) << line;
            claimed.insert(line.at("file").get<std::string>());
            ++saved;
        }
    }
    EXPECT_EQ(saved, size_t{kGames * kShotsEach});
    EXPECT_EQ(claimed.size(), saved) << "a name was claimed twice";
    const std::set<std::string> names = Names(shots.Path());
    EXPECT_EQ(names.size(), saved) << "pictures were written over, or pieces left";
    // The title, the same picture in every game, whole under every name.
    const std::string title = ReadFile(shots.File("brumbix-0001.png"));
    ASSERT_GT(title.size(), 10000u);
    for (const std::string& file : claimed) {
        EXPECT_EQ(ReadFile(file), title) << file;
    }
}

// The checks of a run whose screenshots could not all be saved for want of room: only the
// ones saved are in the folder, whole, under the first numbers; a failure names the folder
// and the reason and leaves no piece, and uses up no number.
void ExpectOnlyWholePictures(const GameRun& run, const std::string& shots, size_t savedFirst,
                             const char* reason) {
    const std::vector<nlohmann::json> lines = run.Lines("screenshot");
    ASSERT_EQ(lines.size(), 3u) << run.errorText;
    std::set<std::string> expected;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i < savedFirst) {
            const std::string name = "brumbix-000" + std::to_string(i + 1) + ".png";
            EXPECT_EQ(lines[i].value("file", ""), shots + "/" + name) << lines[i];
            expected.insert(name);
        } else {
            EXPECT_EQ(lines[i].value("error", ""), shots + ": " + reason) << lines[i];
        }
    }
    EXPECT_EQ(Names(shots), expected);
}

// A file size limit fails a write part way as a full disk does, without root: the picture
// would be cut at 16 384 bytes. Nothing is left, and the next game takes brumbix-0001.png.
TEST(ScreenshotRun, AWriteThatFailsPartWayLeavesNoPieceAndUsesUpNoNumber) {
    TempFolder shots("shots");
    const GameRun limited = RunShots(3, shots.Path(), 16384);
    EXPECT_EQ(limited.exitCode, 3) << limited.errorText;
    ExpectOnlyWholePictures(limited, shots.Path(), 0, std::strerror(EFBIG));
    EXPECT_NE(limited.errorText.find("cannot save the screenshot " + shots.Path() + ": "),
              std::string::npos)
        << limited.errorText;
    const GameRun free = RunShots(1, shots.Path());
    ASSERT_EQ(free.Lines("screenshot").size(), 1u) << free.errorText;
    EXPECT_EQ(free.Lines("screenshot")[0].value("file", ""), shots.File("brumbix-0001.png"));
}

// A real full file system: a tmpfs with room for one picture. Mounting needs root (or the
// right to mount); elsewhere the file size limit above shows the same fault.
TEST(ScreenshotRun, AFullFileSystemKeepsOnlyWholePictures) {
    TempFolder shots("full-shots");
    if (mount("tmpfs", shots.Path().c_str(), "tmpfs", 0, "size=48k,mode=0755") != 0) {
        GTEST_SKIP() << "cannot mount a tmpfs on " << shots.Path() << " (" << std::strerror(errno)
                     << "; it needs root or CAP_SYS_ADMIN); the file size limit case shows "
                        "the same fault without root";
    }
    struct Unmount {
        std::string path;
        ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
    } unmount{shots.Path()};
    const GameRun full = RunShots(3, shots.Path());
    EXPECT_EQ(full.exitCode, 3) << full.errorText;
    ExpectOnlyWholePictures(full, shots.Path(), 1, std::strerror(ENOSPC));
    // With room again the next picture takes the next number: the failures took none.
    ASSERT_EQ(mount("tmpfs", shots.Path().c_str(), "tmpfs", MS_REMOUNT, "size=1m"), 0)
        << std::strerror(errno);
    const GameRun roomy = RunShots(1, shots.Path());
    ASSERT_EQ(roomy.Lines("screenshot").size(), 1u) << roomy.errorText;
    EXPECT_EQ(roomy.Lines("screenshot")[0].value("file", ""), shots.File("brumbix-0002.png"));
    EXPECT_EQ(ReadFile(shots.File("brumbix-0002.png")), ReadFile(shots.File("brumbix-0001.png")));
}

}  // namespace
