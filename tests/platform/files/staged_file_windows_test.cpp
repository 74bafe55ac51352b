// Staged files on Windows: the file waits under a hidden name of its folder and is seen as
// any other once published; a replaced file keeps the old one's attributes.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/files/staged_file.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs the staged-file calls in a temporary folder and reads the attribute bits back from the file
// system. Both tests stage, write, then publish or replace, and close the file before they check
// the final name and its bytes. Paths are UTF-8 strings here, so u8path must widen them for
// GetFileAttributesW.
DWORD Attributes(const std::string& path) {
    return GetFileAttributesW(fs::u8path(path).c_str());
}

TEST(StagedFileWindows, WaitsHiddenAndIsPublishedPlain) {
    TempFolder folder("staged");
    std::string why;
    StagedFile* file = StageFile(folder.Path(), &why);
    ASSERT_NE(file, nullptr) << why;
    int waiting = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
        ++waiting;
        EXPECT_NE(Attributes(entry.path().u8string()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    }
    // The count matters as much as the loop: with no entry in the folder the attribute check above
    // would never run and would prove nothing.
    EXPECT_EQ(waiting, 1);
    const uint8_t bytes[] = {'p', 'n', 'g'};
    ASSERT_TRUE(WriteStagedFile(file, bytes, sizeof bytes, &why)) << why;
    ASSERT_EQ(PublishStagedFile(file, folder.File("brumbix-0001.png"), &why),
              PublishResult::kPublished)
        << why;
    CloseStagedFile(file);
    // For a missing file GetFileAttributesW returns INVALID_FILE_ATTRIBUTES, which has every bit
    // set, so this line also fails when nothing stands under the published name.
    EXPECT_EQ(Attributes(folder.File("brumbix-0001.png")) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(ReadFile(folder.File("brumbix-0001.png")), "png");
}

TEST(StagedFileWindows, AReplacedFileKeepsItsAttributes) {
    TempFolder folder("staged");
    folder.Write("settings.cfg", "old\n");
    ASSERT_TRUE(
        SetFileAttributesW(fs::u8path(folder.File("settings.cfg")).c_str(), FILE_ATTRIBUTE_HIDDEN));
    std::string why;
    StagedFile* file = StageFile(folder.Path(), &why);
    ASSERT_NE(file, nullptr) << why;
    const uint8_t bytes[] = {'n', 'e', 'w', '\n'};
    ASSERT_TRUE(WriteStagedFile(file, bytes, sizeof bytes, &why)) << why;
    ASSERT_TRUE(ReplaceWithStagedFile(file, folder.File("settings.cfg"), &why)) << why;
    CloseStagedFile(file);
    EXPECT_EQ(ReadFile(folder.File("settings.cfg")), "new\n");
    EXPECT_NE(Attributes(folder.File("settings.cfg")) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

}  // namespace
