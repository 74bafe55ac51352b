// The player's folders on Windows: %APPDATA%\Brumbix for the settings (the roaming
// known folder when the variable is missing), the Pictures known folder's Brumbix for
// screenshots.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/files/paths.h"
#include "platform/files/user_folders.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The folder that holds path (the part before its last separator).
std::string Parent(const std::string& path) {
    return path.substr(0, path.find_last_of("\\/"));
}

TEST(UserFolders, ConfigFolderIsAppDataBrumbix) {
    // A name beyond the ANSI code page comes through as UTF-8.
    ASSERT_TRUE(SetEnvironmentVariableW(L"APPDATA", L"C:\\Users\\J\u00f6rg\u4e00\\AppData"));
    EXPECT_EQ(GetConfigFolder(), "C:\\Users\\J\xc3\xb6rg\xe4\xb8\x80\\AppData\\Brumbix");
    // Without the variable the system's own roaming folder stands in.
    ASSERT_TRUE(SetEnvironmentVariableW(L"APPDATA", nullptr));
    const std::string fallback = GetConfigFolder();
    EXPECT_TRUE(EndsWith(fallback, "\\Brumbix")) << fallback;
    EXPECT_TRUE(IsFolder(Parent(fallback))) << fallback;
}

TEST(UserFolders, PicturesAndHomeAreKnownFolders) {
    const std::string pictures = GetPicturesFolder();
    EXPECT_TRUE(EndsWith(pictures, "\\Brumbix")) << pictures;
    EXPECT_TRUE(IsFolder(Parent(pictures))) << pictures;
    const std::string home = GetHomeFolder();
    EXPECT_TRUE(IsFolder(home)) << home;
    EXPECT_NE(home, Parent(pictures));
}

}  // namespace
