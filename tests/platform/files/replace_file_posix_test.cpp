// Replacing the settings file: all new or all old, its permissions and links kept, a link to
// nothing yet making its target, read-only files left alone, other hard-linked names told
// of, and no temporary file left either way.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files/replace_file.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace {

// Names in the folder, the temporary files among them.
int CountEntries(const std::string& path) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        (void)entry;
        ++count;
    }
    return count;
}

TEST(ReplaceFile, MakesTheFoldersAndTheFile) {
    TempFolder folder("replace");
    const std::string path = folder.File("config/brumbix/brumbix.cfg");
    const ReplaceOutcome outcome = ReplaceFileAtomically(path, "sound = off\n");
    ASSERT_TRUE(outcome.replaced) << outcome.why;
    EXPECT_FALSE(outcome.otherNamesKeptOld);
    EXPECT_EQ(ReadFile(path), "sound = off\n");
    struct stat info {};
    ASSERT_EQ(stat(folder.File("config/brumbix").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(CountEntries(folder.File("config/brumbix")), 1);
}

TEST(ReplaceFile, ReplacesTheFileALinkLeadsToKeepingItsMode) {
    TempFolder folder("replace");
    folder.Write("real.cfg", "old\n");
    ASSERT_EQ(chmod(folder.File("real.cfg").c_str(), 0640), 0);
    ASSERT_EQ(symlink("real.cfg", folder.File("link.cfg").c_str()), 0);
    // A link to a file not made yet makes that file, and stays a link.
    ASSERT_EQ(symlink("sub/new.cfg", folder.File("dangling.cfg").c_str()), 0);
    ASSERT_TRUE(std::filesystem::create_directory(folder.File("sub")));
    for (const char* name : {"link.cfg", "dangling.cfg"}) {
        const ReplaceOutcome outcome = ReplaceFileAtomically(folder.File(name), "new\n");
        ASSERT_TRUE(outcome.replaced) << name << ": " << outcome.why;
        struct stat info {};
        ASSERT_EQ(lstat(folder.File(name).c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << name;
    }
    EXPECT_EQ(ReadFile(folder.File("real.cfg")), "new\n");
    EXPECT_EQ(ReadFile(folder.File("sub/new.cfg")), "new\n");
    struct stat info {};
    ASSERT_EQ(stat(folder.File("real.cfg").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(CountEntries(folder.Path()), 4);
    EXPECT_EQ(CountEntries(folder.File("sub")), 1);
}

// The other name of a hard-linked file keeps the old text, as a rename must leave it; the
// caller is told so it can say it.
TEST(ReplaceFile, TellsWhenOtherNamesKeepTheOldText) {
    TempFolder folder("replace");
    folder.Write("brumbix.cfg", "old\n");
    ASSERT_EQ(link(folder.File("brumbix.cfg").c_str(), folder.File("backup.cfg").c_str()), 0);
    const ReplaceOutcome outcome = ReplaceFileAtomically(folder.File("brumbix.cfg"), "new\n");
    ASSERT_TRUE(outcome.replaced) << outcome.why;
    EXPECT_TRUE(outcome.otherNamesKeptOld);
    EXPECT_EQ(ReadFile(folder.File("brumbix.cfg")), "new\n");
    EXPECT_EQ(ReadFile(folder.File("backup.cfg")), "old\n");
}

TEST(ReplaceFile, AFailureSaysWhyAndLeavesEverythingAsItWas) {
    TempFolder folder("replace");
    // A file where a folder should be, a folder where the file should be, and a read-only
    // file: all fail for root as well.
    folder.Write("plain", "x");
    folder.Write("locked.cfg", "kept\n");
    ASSERT_EQ(chmod(folder.File("locked.cfg").c_str(), 0444), 0);
    const struct {
        std::string path;
        std::string why;  // the start of the reason
    } cases[] = {
        {folder.File("plain/brumbix.cfg"), folder.File("plain") + ": "},
        {folder.File("plain/a/b.cfg"), folder.File("plain/a") + ": "},
        {folder.Path(), folder.Path() + ": not a regular file"},
        {folder.File("locked.cfg"), folder.File("locked.cfg") + ": read-only"},
    };
    for (const auto& c : cases) {
        const ReplaceOutcome outcome = ReplaceFileAtomically(c.path, "new\n");
        EXPECT_FALSE(outcome.replaced) << c.path;
        EXPECT_EQ(outcome.why.rfind(c.why, 0), 0u) << outcome.why;
    }
    EXPECT_EQ(ReadFile(folder.File("plain")), "x");
    EXPECT_EQ(ReadFile(folder.File("locked.cfg")), "kept\n");
    EXPECT_EQ(CountEntries(folder.Path()), 2);
}

}  // namespace
