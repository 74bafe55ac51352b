// Replacing the settings file: all new or all old, its permissions and links kept, no
// temporary file left either way.
#include "setup/atomic_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Gives each test a new folder of its own and removes it with everything in it afterwards, so the
// entry counts see nothing from other tests.
class AtomicFileTest : public testing::Test {
  protected:
    void SetUp() override {
        // This must be a writable array: mkdtemp replaces the X's in place, and the result is the
        // folder's name.
        char pattern[] = "/tmp/setup-atomic-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        const std::string command = "rm -rf '" + folder + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Names in the folder, the temporary files among them.
    static int CountEntries(const std::string& path) {
        DIR* dir = opendir(path.c_str());
        int count = 0;
        while (dirent* entry = readdir(dir)) {
            // Leaves out "." and "..", but counts longer names that begin with a dot, so a hidden
            // temporary file left behind would show.
            count += entry->d_name[0] != '.' || std::string(entry->d_name).size() > 2;
        }
        closedir(dir);
        return count;
    }
    std::string folder;
};

TEST_F(AtomicFileTest, MakesTheFoldersAndTheFile) {
    const std::string path = folder + "/config/brumbix/brumbix.cfg";
    std::string why;
    ASSERT_TRUE(ReplaceFileAtomically(path, "sound = off\n", &why)) << why;
    EXPECT_EQ(Read(path), "sound = off\n");
    struct stat info {};
    ASSERT_EQ(stat((folder + "/config/brumbix").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(CountEntries(folder + "/config/brumbix"), 1);
}

TEST_F(AtomicFileTest, ReplacesTheFileKeepingItsModeAndLink) {
    const std::string real = folder + "/real.cfg";
    const std::string link = folder + "/link.cfg";
    Write(real, "old\n");
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    // The target is relative to the link's own folder, not to the working directory of the test.
    ASSERT_EQ(symlink("real.cfg", link.c_str()), 0);
    std::string why;
    ASSERT_TRUE(ReplaceFileAtomically(link, "new\n", &why)) << why;
    EXPECT_EQ(Read(real), "new\n");
    struct stat info {};
    // lstat looks at the link itself, stat at the file behind it. Renaming a new file onto the
    // link's path would turn the link into a plain file and fail here.
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(CountEntries(folder), 2);
}

TEST_F(AtomicFileTest, AFailureSaysWhyAndLeavesEverythingAsItWas) {
    // A file where a folder should be, and a folder where the file should be: both fail for
    // root as well.
    Write(folder + "/plain", "x");
    // In turn: the parent is a file, a folder would have to be made below a file, and the target
    // is itself a folder.
    const std::string places[] = {folder + "/plain/brumbix.cfg", folder + "/plain/a/b.cfg", folder};
    for (const std::string& path : places) {
        std::string why;
        EXPECT_FALSE(ReplaceFileAtomically(path, "new\n", &why)) << path;
        // The reason must name the path up to its last slash: ".../plain", ".../plain/a", and for
        // the last case "/tmp".
        EXPECT_NE(why.find(path.substr(0, path.rfind('/'))), std::string::npos) << why;
    }
    EXPECT_EQ(Read(folder + "/plain"), "x");
    EXPECT_EQ(CountEntries(folder), 1);
}

}  // namespace
