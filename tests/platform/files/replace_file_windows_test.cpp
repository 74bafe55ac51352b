// Replacing the settings file on Windows: the folders made, all new or all old, other
// hard-linked names told of, folders, devices and read-only files left alone, and no
// temporary file left either way.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files/replace_file.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The file's bytes, by a UTF-8 name the ANSI code page may not hold.
std::string ReadUtf8Named(const std::string& path) {
    // The u8path call turns the UTF-8 bytes into the wide name Windows uses, and binary mode keeps
    // a CR LF from being read as a plain newline. A file that can't be opened reads as empty.
    std::ifstream in(fs::u8path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts one level only, a subfolder as one entry, so a temporary file left beside the target
// raises the number.
int CountEntries(const std::string& path) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(fs::u8path(path))) {
        (void)entry;
        ++count;
    }
    return count;
}

TEST(ReplaceFileWindows, MakesTheFoldersAndTheFile) {
    TempFolder folder("replace");
    // The literal is split before the "e" because a hex escape takes every hex digit after it:
    // "\x9fe" would be one value too large for a char.
    const std::string path = folder.Path() +
                             "\\Brumbix\\Gr\xc3\xbc\xc3\x9f"
                             "e\\brumbix.cfg";
    const ReplaceOutcome outcome = ReplaceFileAtomically(path, "sound = off\n");
    ASSERT_TRUE(outcome.replaced) << outcome.why;
    EXPECT_FALSE(outcome.otherNamesKeptOld);
    EXPECT_EQ(ReadUtf8Named(path), "sound = off\n");
    EXPECT_EQ(CountEntries(folder.Path() + "\\Brumbix\\Gr\xc3\xbc\xc3\x9f"
                                           "e"),
              1);
}

TEST(ReplaceFileWindows, TellsWhenOtherNamesKeepTheOldText) {
    TempFolder folder("replace");
    folder.Write("brumbix.cfg", "old\n");
    // The new name goes first, the existing file second.
    ASSERT_TRUE(CreateHardLinkW(fs::u8path(folder.File("backup.cfg")).c_str(),
                                fs::u8path(folder.File("brumbix.cfg")).c_str(), nullptr));
    const ReplaceOutcome outcome = ReplaceFileAtomically(folder.File("brumbix.cfg"), "new\n");
    ASSERT_TRUE(outcome.replaced) << outcome.why;
    // The replaced name now leads to a new file, while the other name still leads to the old one;
    // writing into the old file in place would have changed both.
    EXPECT_TRUE(outcome.otherNamesKeptOld);
    EXPECT_EQ(ReadFile(folder.File("brumbix.cfg")), "new\n");
    EXPECT_EQ(ReadFile(folder.File("backup.cfg")), "old\n");
    EXPECT_EQ(CountEntries(folder.Path()), 2);
}

TEST(ReplaceFileWindows, AFailureSaysWhyAndLeavesEverythingAsItWas) {
    TempFolder folder("replace");
    folder.Write("plain", "x");
    folder.Write("locked.cfg", "kept\n");
    ASSERT_TRUE(
        SetFileAttributesW(fs::u8path(folder.File("locked.cfg")).c_str(), FILE_ATTRIBUTE_READONLY));
    // The first case has a file where a folder is needed, and the reason must name that file,
    // "plain", rather than the path asked for.
    const struct {
        std::string path;
        std::string why;  // the start of the reason
    } cases[] = {
        {folder.File("plain/brumbix.cfg"), folder.File("plain") + ": "},
        {folder.Path(), folder.Path() + ": not a regular file"},
        {"NUL", "NUL: not a regular file"},
        {folder.File("locked.cfg"), folder.File("locked.cfg") + ": read-only"},
    };
    for (const auto& c : cases) {
        const ReplaceOutcome outcome = ReplaceFileAtomically(c.path, "new\n");
        EXPECT_FALSE(outcome.replaced) << c.path;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the system's own wording after it is left open.
        EXPECT_EQ(outcome.why.rfind(c.why, 0), 0u) << outcome.why;
    }
    EXPECT_EQ(ReadFile(folder.File("plain")), "x");
    EXPECT_EQ(ReadFile(folder.File("locked.cfg")), "kept\n");
    // Just "plain" and "locked.cfg": no failed attempt left a temporary file behind.
    EXPECT_EQ(CountEntries(folder.Path()), 2);
    // Windows refuses to delete a read-only file, so the attribute is cleared before the scratch
    // folder goes.
    SetFileAttributesW(fs::u8path(folder.File("locked.cfg")).c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
