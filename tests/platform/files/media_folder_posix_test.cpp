// The places the game looks for its media, and which of them it takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/media_folder.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Folders = std::vector<std::string>;

// The program's installed share folder comes from its parent: "/opt/b/bin" gives
// "/opt/b/share/brumbix/media", and "/g", right below the root, gives "/share/brumbix/media". An
// empty program folder adds neither of the two program entries, and null and empty data folders
// both fall back to the two /usr ones.
TEST(ListMediaFolders, CurrentFolderThenProgramThenInstalledThenDataFolders) {
    const struct {
        const char* program;
        const char* dataDirs;
        Folders folders;
    } cases[] = {
        {"/opt/b/bin",
         nullptr,
         {"./media", "/opt/b/bin/media", "/opt/b/share/brumbix/media",
          "/usr/local/share/brumbix/media", "/usr/share/brumbix/media"}},
        {"/opt/b/bin",
         "",
         {"./media", "/opt/b/bin/media", "/opt/b/share/brumbix/media",
          "/usr/local/share/brumbix/media", "/usr/share/brumbix/media"}},
        // Empty and relative entries are skipped; a trailing slash changes nothing.
        {"/g",
         "/x:rel::./y:/z/",
         {"./media", "/g/media", "/share/brumbix/media", "/x/brumbix/media", "/z/brumbix/media"}},
        // Installed in /usr, the program's share folder is also a data folder: it is
        // listed once, at its first place.
        {"/usr/bin",
         nullptr,
         {"./media", "/usr/bin/media", "/usr/share/brumbix/media",
          "/usr/local/share/brumbix/media"}},
        {"", "/d", {"./media", "/d/brumbix/media"}},
    };
    for (const auto& c : cases) {
        // The null check has to come first, as a std::string must not be built from a null
        // pointer.
        SCOPED_TRACE(std::string(c.program) + " / " + (c.dataDirs ? c.dataDirs : "(unset)"));
        EXPECT_EQ(ListMediaFolders(c.program, c.dataDirs), c.folders);
    }
}

TEST(GetProgramFolder, IsTheFolderOfTheRunningTest) {
    const std::string folder = GetProgramFolder();
    ASSERT_FALSE(folder.empty());
    // The file name is that of the test executable, so renaming its build target means changing it
    // here too.
    EXPECT_TRUE(fs::is_regular_file(folder + "/platform_files_tests")) << folder;
}

// Scratch folders, each with some of the tables.
class FindMediaFolderTest : public testing::Test {
  protected:
    // With an empty root, Folder("partial") would make "/partial" at the top of the file system; a
    // fatal failure here keeps the test body from running.
    void SetUp() override { ASSERT_FALSE(root_.empty()); }

    std::string Folder(const std::string& name) {
        fs::create_directories(root_ + "/" + name);
        return root_ + "/" + name;
    }
    void Write(const std::string& folder, const char* name) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // any search. It makes no folders: call Folder first.
        std::ofstream(folder + "/" + name) << "0\n";
    }

    // The names carry "media/", yet the test writes the tables straight into each candidate
    // folder, so the search has to match them without that prefix.
    const std::vector<const char*> tables_ = {"media/txt2.txt", "media/txt0.txt", "media/txt3.txt"};
    TempFolder folder_{"media-folder"};
    // Initialised from folder_, so it must stay declared after it.
    const std::string root_ = folder_.Path();
};

TEST_F(FindMediaFolderTest, TakesTheFirstFolderWithEveryTableAsARegularFile) {
    const std::string partial = Folder("partial");
    Write(partial, "txt2.txt");
    Write(partial, "txt0.txt");
    const std::string withDirectory = Folder("directory");
    Write(withDirectory, "txt2.txt");
    Write(withDirectory, "txt0.txt");
    // The third name exists here, but as a directory, which must not count as a table.
    fs::create_directories(withDirectory + "/txt3.txt");
    const std::string linked = Folder("linked");
    Write(linked, "txt2.txt");
    Write(linked, "txt0.txt");
    // A link counts by what it leads to, here a regular file in another folder.
    fs::create_symlink(partial + "/txt2.txt", linked + "/txt3.txt");
    const std::string complete = Folder("complete");
    for (const char* name : {"txt2.txt", "txt0.txt", "txt3.txt"}) {
        Write(complete, name);
    }
    const std::string missing = root_ + "/missing";

    // Both linked and complete qualify, so the order decides; each later call drops the previous
    // winner, until nothing qualifies and the result is empty.
    EXPECT_EQ(FindMediaFolder({missing, partial, withDirectory, linked, complete}, tables_),
              linked);
    EXPECT_EQ(FindMediaFolder({missing, partial, withDirectory, complete}, tables_), complete);
    EXPECT_EQ(FindMediaFolder({missing, partial, withDirectory}, tables_), "");
    EXPECT_EQ(FindMediaFolder({}, tables_), "");
}

}  // namespace
