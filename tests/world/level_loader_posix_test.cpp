// The level loader on what only POSIX systems make easily: FIFOs, devices, links, and
// sparse files far larger than a level, with the bytes read counted by the kernel.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/world/level_loader_fixture.h"

namespace {

TEST_F(LevelLoaderTest, RefusesWhatIsNotARegularFileLikeAMissingOne) {
    ASSERT_EQ(Load(Level(21, 15).Bytes()), 1);
    MapLayer* const main = g_Layers[kMainLayer];
    // A FIFO without a writer would hold an open for reading forever.
    const std::string fifo = folder.File("fifo.map");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string directory = folder.File("folder.map");
    ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
    for (const std::string& path : {fifo, directory, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(LoadLevelFile(path.c_str(), SpawnFromCode), 0);
        EXPECT_EQ(g_Layers[kMainLayer], main);
        EXPECT_EQ(g_LevelWidth, 21);
    }
    // A link to a level file is the file.
    const std::string link = folder.File("link.map");
    ASSERT_EQ(symlink(folder.File("level.map").c_str(), link.c_str()), 0);
    EXPECT_EQ(LoadLevelFile(link.c_str(), SpawnFromCode), 1);
}

// The bytes this process has read from files so far, as the kernel counts them.
long BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string field;
    long value = -1;
    while (io >> field >> value) {
        if (field == "rchar:") {
            return value;
        }
    }
    return -1;
}

TEST_F(LevelLoaderTest, AFileRefusedForItsSizesIsNotReadFurther) {
    // Sparse files of 256 MiB whose sizes add up past the cell limit: in the first
    // layer, and in the last one, 32 MB into the file after two layers of 4 million.
    constexpr off_t kFileBytes = off_t{256} << 20;
    const off_t lastSizes = 12 + 2 * (8 + 4 * off_t{2000} * 2000);
    const struct {
        const char* name;
        std::vector<std::pair<off_t, std::string>> pieces;
    } files[] = {
        {"first layer", {{0, LevelBytes().Int(20).Int(15).Int(0).Int(4096).Int(4096).Bytes()}}},
        {"last layer",
         {{0, LevelBytes().Int(20).Int(15).Int(0).Int(2000).Int(2000).Bytes()},
          {12 + 8 + 4 * off_t{2000} * 2000, LevelBytes().Int(2000).Int(2000).Bytes()},
          {lastSizes, LevelBytes().Int(4096).Int(4096).Bytes()}}},
    };
    ASSERT_EQ(Load(Level(20, 15).Bytes()), 1);
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const std::string path = folder.File("sparse.map");
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        for (const auto& piece : file.pieces) {
            ASSERT_EQ(pwrite(fd, piece.second.data(), piece.second.size(), piece.first),
                      static_cast<ssize_t>(piece.second.size()));
        }
        ASSERT_EQ(ftruncate(fd, kFileBytes), 0);
        close(fd);
        const long before = BytesReadSoFar();
        ASSERT_GE(before, 0);
        EXPECT_EQ(LoadLevelFile(path.c_str(), SpawnFromCode), 0);
        EXPECT_LT(BytesReadSoFar() - before, 4096);
        EXPECT_EQ(g_LevelWidth, 20);
    }
}

}  // namespace
