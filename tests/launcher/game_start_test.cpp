// Where the launcher looks for the game, and how it starts it.
#include "launcher/game_start.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Paths = std::vector<std::string>;

// The launcher's own folder is tried for both names first. After it the name is the outer loop and
// the search path the inner one, so Game in /usr/bin still comes ahead of brumbix in
// /usr/local/bin.
TEST(ListGamePaths, BesideTheLauncherThenTheSearchPathForEachName) {
    EXPECT_EQ(ListGamePaths("/opt/brumbix", "/usr/local/bin:/usr/bin"),
              (Paths{"/opt/brumbix/Game", "/opt/brumbix/brumbix", "/usr/local/bin/Game",
                     "/usr/bin/Game", "/usr/local/bin/brumbix", "/usr/bin/brumbix"}));
}

// The path splits into an empty entry, /b, another empty one, ".", "bin", /c/ and a last empty
// one. Only /b and /c/ start at the root, and the slash ending /c/ is not doubled.
TEST(ListGamePaths, NeverTheCurrentFolder) {
    // Empty and relative entries of the search path stand for folders below the current one.
    EXPECT_EQ(ListGamePaths("/a", ":/b::.:bin:/c/:"),
              (Paths{"/a/Game", "/a/brumbix", "/b/Game", "/c/Game", "/b/brumbix", "/c/brumbix"}));
}

TEST(ListGamePaths, MissingPartsAreLeftOut) {
    // A null search path is what getenv gives when PATH is unset.
    EXPECT_EQ(ListGamePaths("/a", nullptr), (Paths{"/a/Game", "/a/brumbix"}));
    // An empty launcher folder adds no entries; joining it blindly would give "/Game".
    EXPECT_EQ(ListGamePaths("", "/b"), (Paths{"/b/Game", "/b/brumbix"}));
    EXPECT_EQ(ListGamePaths("/", ""), (Paths{"/Game", "/brumbix"}));
}

TEST(FindLauncherFolder, IsTheFolderOfTheRunningProgram) {
    const std::string folder = FindLauncherFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder[0], '/');
    struct stat info {};
    // Ties the test to its build: the test program must be called launcher_tests, and renaming it
    // breaks this check.
    EXPECT_EQ(stat((folder + "/launcher_tests").c_str(), &info), 0) << folder;
}

// A scratch folder with a stand-in game that writes its arguments and current folder to a file.
class StartGameTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array, copied into
        // folder only afterwards.
        char pattern[] = "/tmp/launcher-start-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        const std::string command = "rm -rf '" + folder + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    std::string WriteFile(const std::string& name, const std::string& text, mode_t mode) {
        const std::string path = folder + "/" + name;
        // The temporary stream closes at the end of this statement. The text is then on file
        // before the mode is set, and no open writer remains to make the system refuse to run the
        // script.
        std::ofstream(path) << text;
        chmod(path.c_str(), mode);
        return path;
    }
    // The script writes its argument count, each argument and its current folder to a .tmp file,
    // then renames that to .out, so a reader never finds a half-written .out. Level -1 gives "1",
    // "-1" and the folder, one per line.
    std::string WriteStandIn(const std::string& name) {
        return WriteFile(
            name,
            "#!/bin/sh\n"
            "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; pwd; } > \"$0.tmp\"\n"
            "mv \"$0.tmp\" \"$0.out\"\n",
            0755);
    }
    // What the stand-in wrote, once it has; empty after five seconds without it.
    static std::string WaitForOutput(const std::string& standIn) {
        for (int i = 0; i < 500; ++i) {
            std::ifstream file(standIn + ".out");
            if (file) {
                std::stringstream text;
                text << file.rdbuf();
                return text.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::string();
    }
    static std::string CurrentFolder() {
        char buffer[4096];
        return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
    }

    std::string folder;
};

TEST_F(StartGameTest, StartsTheFirstPlaceThatRunsWithTheLevelInTheCurrentFolder) {
    const std::string standIn = WriteStandIn("Game");
    // The first place does not exist, so the start has to go on to the second.
    const GameStart start = StartGame({folder + "/missing/Game", standIn}, -1);
    ASSERT_TRUE(start.started) << start.report;
    EXPECT_EQ(start.path, standIn);
    EXPECT_EQ(WaitForOutput(standIn), "1\n-1\n" + CurrentFolder() + "\n");
}

TEST_F(StartGameTest, StopsAtTheFirstPlaceThatRuns) {
    const std::string first = WriteStandIn("first");
    const std::string second = WriteStandIn("second");
    ASSERT_TRUE(StartGame({first, second}, 3).started);
    EXPECT_EQ(WaitForOutput(first), "1\n3\n" + CurrentFolder() + "\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(std::ifstream(second + ".out").good());
}

TEST_F(StartGameTest, ReportNamesEveryPlaceTriedAndWhy) {
    const std::string missing = folder + "/missing/Game";
    // Without an execute bit the system refuses to run it, so the two places fail for different
    // reasons.
    const std::string notRunnable = WriteFile("plain", "#!/bin/sh\n", 0644);
    const GameStart start = StartGame({missing, notRunnable}, 0);
    EXPECT_FALSE(start.started);
    EXPECT_NE(start.report.find("Game"), std::string::npos) << start.report;
    // The opening bracket shows that a reason follows the path, without fixing the system's
    // wording.
    EXPECT_NE(start.report.find(missing + " ("), std::string::npos) << start.report;
    EXPECT_NE(start.report.find(notRunnable + " ("), std::string::npos) << start.report;
    EXPECT_LT(start.report.find(missing), start.report.find(notRunnable)) << start.report;
}

TEST_F(StartGameTest, NeverRunsTheGameThroughAShell) {
    // A file without "#!" is run by a shell only when something falls back to one.
    const std::string marker = folder + "/ran";
    // The execute bit is set, so only the missing "#!" stops it. execvp would answer that failure
    // by passing the file to sh, whose touch would create the marker.
    const std::string script = WriteFile("Game", "touch '" + marker + "'\n", 0755);
    EXPECT_FALSE(StartGame({script}, 1).started);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(std::ifstream(marker).good());
}

TEST(StartGame, NoPlaceToTryIsReported) {
    const GameStart start = StartGame({}, 0);
    EXPECT_FALSE(start.started);
    EXPECT_FALSE(start.report.empty());
}

}  // namespace
