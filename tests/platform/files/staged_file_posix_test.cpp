// Staged files on POSIX: a dangling link's name counts as taken, the replaced file keeps its
// permissions, and a writer killed before it published leaves nothing in the folder where
// the system has unnamed files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files/staged_file.h"
#include "tests/support/temp_folder.h"

namespace {

// A link to nothing has its name: the claim neither takes it nor makes the link's target.
TEST(StagedFilePosix, ADanglingLinksNameIsTaken) {
    TempFolder folder("staged");
    std::filesystem::create_symlink("nowhere.png", folder.File("dangling.png"));
    std::string why;
    StagedFile* file = StageFile(folder.Path(), &why);
    ASSERT_NE(file, nullptr) << why;
    EXPECT_EQ(PublishStagedFile(file, folder.File("dangling.png"), &why),
              PublishResult::kNameTaken);
    CloseStagedFile(file);
    EXPECT_FALSE(std::filesystem::exists(folder.File("nowhere.png")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("dangling.png")));
}

TEST(StagedFilePosix, AReplacedFileKeepsItsPermissions) {
    TempFolder folder("staged");
    folder.Write("settings.cfg", "old\n");
    ASSERT_EQ(chmod(folder.File("settings.cfg").c_str(), 0604), 0);
    std::string why;
    StagedFile* file = StageFile(folder.Path(), &why);
    ASSERT_NE(file, nullptr) << why;
    ASSERT_TRUE(ReplaceWithStagedFile(file, folder.File("settings.cfg"), &why)) << why;
    CloseStagedFile(file);
    struct stat info {};
    ASSERT_EQ(stat(folder.File("settings.cfg").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0604u);
}

// SIGKILL cannot be caught, so only a file without a name is safe from it.
TEST(StagedFilePosix, AWriterKilledBeforeItPublishedLeavesNothing) {
    TempFolder folder("staged");
    const int probe = open(folder.Path().c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0) {
        GTEST_SKIP() << "the file system of " << folder.Path()
                     << " has no unnamed files (O_TMPFILE); a hidden name is used there";
    }
    close(probe);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        StagedFile* file = StageFile(folder.Path(), nullptr);
        const uint8_t bytes[4096] = {};
        const bool wrote = file != nullptr && WriteStagedFile(file, bytes, sizeof bytes, nullptr);
        const char done = wrote ? 'y' : 'n';
        (void)!write(ready[1], &done, 1);
        pause();
        _exit(0);
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    EXPECT_EQ(done, 'y');
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
