// The places Windows takes the media from: the current folder's media\, then the one
// beside the program, whose folder comes from the module's own file name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/media_folder.h"
#include "platform/files/paths.h"

namespace {

using Folders = std::vector<std::string>;

TEST(ListMediaFolders, CurrentFolderThenBesideTheProgram) {
    EXPECT_EQ(ListMediaFolders("C:\\Spiele\\Brumbix", nullptr),
              (Folders{".\\media", "C:\\Spiele\\Brumbix\\media"}));
    // Windows has no data folder list: the variable of POSIX desktops changes nothing.
    EXPECT_EQ(ListMediaFolders("C:\\Spiele\\Brumbix", "C:\\share"),
              (Folders{".\\media", "C:\\Spiele\\Brumbix\\media"}));
    EXPECT_EQ(ListMediaFolders("", nullptr), Folders{".\\media"});
}

TEST(GetProgramFolder, IsTheFolderOfTheRunningTest) {
    const std::string folder = GetProgramFolder();
    ASSERT_GT(folder.size(), 2u);
    // A Windows path of the program's own folder, not a guess from the current one.
    EXPECT_EQ(folder[1], ':') << folder;
    EXPECT_TRUE(IsRegularFile(folder + "\\platform_files_tests.exe")) << folder;
}

}  // namespace
