// Two outputs that would write one file, told apart on Windows by the volume's serial
// number and the file index (hard links and other spellings alike), NUL shared by
// any number of outputs, and the folder a new file would go into.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/files/output_file.h"
#include "tests/support/temp_folder.h"

namespace {

// A scratch folder as the current folder, so that relative spellings lead into it.
class OutputPathsTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.Path().empty());
        GetCurrentDirectoryW(MAX_PATH, previous_);
        ASSERT_TRUE(SetCurrentDirectoryA(folder_.Path().c_str()));
        folder_.Write("trace.jsonl", "{}\n");
        folder_.Write("other.jsonl", "{}\n");
        folder_.Write("sub/x.txt", "x");
        ASSERT_TRUE(CreateHardLinkA("linked.jsonl", "trace.jsonl", nullptr));
    }
    void TearDown() override { SetCurrentDirectoryW(previous_); }

    TempFolder folder_{"output-paths"};
    wchar_t previous_[MAX_PATH] = {};
};

TEST_F(OutputPathsTest, SameOutputFileByVolumeAndIndex) {
    const std::string full = folder_.Path() + "\\trace.jsonl";
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"trace.jsonl", "trace.jsonl", true},
        {"trace.jsonl", ".\\TRACE.JSONL", true},  // names are compared as NTFS does
        {"trace.jsonl", "sub/../trace.jsonl", true},
        {"trace.jsonl", full.c_str(), true},
        {"trace.jsonl", "linked.jsonl", true},  // a hard link: the same file index
        {"trace.jsonl", "other.jsonl", false},
        {"NUL", "NUL", false},  // a device many outputs may share
        {"nul", "\\\\.\\NUL", false},
        {"new.jsonl", ".\\NEW.jsonl", true},  // neither exists yet: the same full path
        {"new.jsonl", "sub\\new.jsonl", false},
        {"new.jsonl", "trace.jsonl", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameOutputFile(c.a, c.b), c.same) << c.a << " / " << c.b;
    }
    // The --input check: only files that both exist.
    EXPECT_TRUE(SameExistingFile("linked.jsonl", full.c_str()));
    EXPECT_FALSE(SameExistingFile("trace.jsonl", "other.jsonl"));
    EXPECT_FALSE(SameExistingFile("new.jsonl", "new.jsonl"));
    EXPECT_FALSE(SameExistingFile("NUL", "NUL"));
}

TEST_F(OutputPathsTest, OutputFolderExists) {
    const struct {
        const char* path;
        bool exists;
    } cases[] = {
        {"shot.png", true},        {"sub\\shot.png", true},         {"sub/shot.png", true},
        {"\\shot.png", true},      {"C:\\shot.png", true},          {"C:shot.png", true},
        {"none\\shot.png", false}, {"sub\\x.txt\\shot.png", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OutputFolderExists(c.path), c.exists) << c.path;
    }
}

}  // namespace
