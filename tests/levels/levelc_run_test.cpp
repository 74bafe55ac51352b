// levelc itself on files far larger than any level, under the game's address-space
// cap: each is refused by its size before it is read or its cells are decoded, with
// a message that says so, and the run stays small.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/read_file.h"

namespace fs = std::filesystem;

namespace {

// What a refusal may take beyond levelc's own start (a few megabytes, or a few
// hundred under AddressSanitizer): the 33 MB map parsed once, but no file read whole
// and no layer of 16 million cells decoded.
constexpr long kRefusalRssKb = 64 * 1024;
constexpr uint64_t kSparseBytes = 4ull << 30;

struct LevelcRun {
    int exitCode = -1;
    std::string errorText;
    long peakRssKb = 0;
};

// Runs levelc with args in folder, capped as GameLaunch::capAddressSpace caps the game.
LevelcRun RunLevelc(const fs::path& folder, const std::vector<std::string>& args) {
    std::vector<std::string> all = {LEVELC_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const std::string errorPath = (folder / "stderr.txt").string();
    const pid_t child = fork();
    if (child == 0) {
        const int errorFile = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (errorFile < 0 || dup2(errorFile, STDERR_FILENO) < 0 || chdir(folder.c_str()) != 0) {
            _exit(126);
        }
        const rlimit limit = {kGameAddressSpaceCap, kGameAddressSpaceCap};
        if (AddressSpaceCapApplies() && setrlimit(RLIMIT_AS, &limit) != 0) {
            _exit(125);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    LevelcRun run;
    int status = 0;
    rusage usage{};
    if (child > 0 && wait4(child, &status, 0, &usage) == child && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    run.peakRssKb = usage.ru_maxrss;
    run.errorText = ReadFile(errorPath);
    return run;
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A map with one main layer of width x height cells of tile 8, its tilesets as named.
std::string SquareMap(int width, int height, const std::string& tileset = "tiles.tsx") {
    std::string row;
    for (int c = 0; c < width; ++c) {
        row += c == 0 ? "8" : ",8";
    }
    std::string csv;
    for (int r = 0; r < height; ++r) {
        csv += (r == 0 ? "" : ",\n") + row;
    }
    const std::string size =
        "width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map orientation=\"orthogonal\" " + size +
           " tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n <tileset firstgid=\"1\" "
           "source=\"" +
           tileset +
           "\"/>\n <tileset firstgid=\"49\" source=\"spawns.tsx\"/>\n <layer name=\"main\" " +
           size + "><data encoding=\"csv\">" + csv + "</data></layer>\n</map>\n";
}

TEST(LevelcRun, FilesBeyondEveryLevelAreRefusedBeforeTheyAreRead) {
    const fs::path folder = fs::temp_directory_path() / ("levelc-run-" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (const char* tileset : {"tiles.tsx", "spawns.tsx"}) {
        fs::copy_file(fs::path(LEVELS_SRC_DIR) / tileset, folder / tileset,
                      fs::copy_options::overwrite_existing);
    }
    WriteText(folder / "huge.tmx", "<map/>");
    fs::resize_file(folder / "huge.tmx", kSparseBytes);
    WriteText(folder / "huge.tsx", "<tileset/>");
    fs::resize_file(folder / "huge.tsx", kSparseBytes);
    WriteText(folder / "huge.map", "");
    fs::resize_file(folder / "huge.map", kSparseBytes);
    WriteText(folder / "huge-tileset.tmx", SquareMap(20, 15, "huge.tsx"));
    WriteText(folder / "square.tmx", SquareMap(4096, 4096));  // 33 MB of CSV
    fs::create_symlink("loop-b.tsx", folder / "loop-a.tsx");
    fs::create_symlink("loop-a.tsx", folder / "loop-b.tsx");
    WriteText(folder / "loop-tileset.tmx", SquareMap(20, 15, "loop-a.tsx"));

    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"a sparse 4 GiB map",
         {"--check", "huge.tmx"},
         "huge.tmx: too large: 4294967296 bytes, over the limit of 200 MiB for a Tiled map"},
        {"a map whose tileset is a sparse 4 GiB file",
         {"--check", "huge-tileset.tmx"},
         "huge-tileset.tmx: tileset huge.tsx: too large: 4294967296 bytes, over the limit of 16 "
         "MiB for a tileset"},
        {"a sparse 4 GiB level file",
         {"huge.map", "out.tmx"},
         "huge.map: too large: 4294967296 bytes, over the limit of 64 MiB for a level file"},
        {"a map of 4096 x 4096 cells",
         {"--check", "square.tmx"},
         "square.tmx: the map is 4096 x 4096 cells, more than 16 million"},
        {"a tileset that is a link loop",
         {"--check", "loop-tileset.tmx"},
         "loop-tileset.tmx: tileset loop-a.tsx: a symbolic link loop"},
    };
    const long startRssKb = RunLevelc(folder, {}).peakRssKb;  // the usage alone
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelcRun run = RunLevelc(folder, c.args);
        EXPECT_EQ(run.exitCode, 1) << run.errorText;
        EXPECT_EQ(run.errorText, "levelc: " + c.message + "\n");
        EXPECT_LT(run.peakRssKb, startRssKb + kRefusalRssKb);
    }
    EXPECT_FALSE(fs::exists(folder / "out.tmx"));
    fs::remove_all(folder);
}

}  // namespace
