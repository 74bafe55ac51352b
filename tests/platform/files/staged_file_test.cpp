// Staged files on every system: a name is claimed only when nothing has it, a replaced file
// changes in one step, and whatever was not published is gone once the file is closed.
// Each case runs on unnamed files where the system has them, and on hidden names as
// elsewhere (Windows has hidden names alone: both runs take them).
#include "platform/files/staged_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_env.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

StagedFile* StageText(const std::string& folder, const std::string& text) {
    std::string why;
    StagedFile* file = StageFile(folder, &why);
    EXPECT_NE(file, nullptr) << why;
    if (file != nullptr) {
        EXPECT_TRUE(
            WriteStagedFile(file, reinterpret_cast<const uint8_t*>(text.data()), text.size(), &why))
            << why;
    }
    return file;
}

class StagedFileTest : public testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        if (GetParam()) {
            SetEnv("BRUMBIX_TEST_NO_UNNAMED_FILES", "1");
        }
    }
    void TearDown() override { UnsetEnv("BRUMBIX_TEST_NO_UNNAMED_FILES"); }
};

TEST_P(StagedFileTest, ANameIsClaimedOnlyWhenNothingHasIt) {
    TempFolder folder("staged");
    folder.Write("mine.png", "mine");
    StagedFile* file = StageText(folder.Path(), "new picture");
    ASSERT_NE(file, nullptr);
    std::string why;
    EXPECT_EQ(PublishStagedFile(file, folder.File("mine.png"), &why), PublishResult::kNameTaken);
    EXPECT_EQ(PublishStagedFile(file, folder.File("new.png"), &why), PublishResult::kPublished)
        << why;
    CloseStagedFile(file);
    EXPECT_EQ(ReadFile(folder.File("mine.png")), "mine");
    EXPECT_EQ(ReadFile(folder.File("new.png")), "new picture");
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"mine.png", "new.png"}));

    // Of two finished files for one name, the second finds it taken.
    StagedFile* second = StageText(folder.Path(), "second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(PublishStagedFile(second, folder.File("new.png"), &why), PublishResult::kNameTaken);
    CloseStagedFile(second);
    EXPECT_EQ(ReadFile(folder.File("new.png")), "new picture");
}

TEST_P(StagedFileTest, WhatIsNotPublishedLeavesNothing) {
    TempFolder folder("staged");
    StagedFile* file = StageText(folder.Path(), std::string(100000, 'x'));
    ASSERT_NE(file, nullptr);
    CloseStagedFile(file);
    EXPECT_TRUE(Names(folder.Path()).empty());
    // A folder that is not there cannot take one.
    std::string why;
    EXPECT_EQ(StageFile(folder.File("missing"), &why), nullptr);
    EXPECT_FALSE(why.empty());
}

TEST_P(StagedFileTest, AReplacedFileIsAllNew) {
    TempFolder folder("staged");
    folder.Write("settings.cfg", "old\n");
    StagedFile* file = StageText(folder.Path(), "new\n");
    ASSERT_NE(file, nullptr);
    std::string why;
    ASSERT_TRUE(SyncStagedFile(file, &why)) << why;
    ASSERT_TRUE(ReplaceWithStagedFile(file, folder.File("settings.cfg"), &why)) << why;
    CloseStagedFile(file);
    EXPECT_EQ(ReadFile(folder.File("settings.cfg")), "new\n");
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"settings.cfg"});
}

INSTANTIATE_TEST_SUITE_P(BothWays, StagedFileTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "HiddenName" : "Unnamed");
                         });

}  // namespace
