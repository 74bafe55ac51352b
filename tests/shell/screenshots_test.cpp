// The folder screenshots go to: the setting over the pictures folder.
#include "game/shell/screenshots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The screenshots setting wins over the pictures folder; "~" and "~/" are the home folder,
// "~name" is a folder of that name.
TEST(ScreenshotFolder, TheSettingNamesTheFolder) {
    const std::string home = ::testing::TempDir() + "screenshot-home";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/no-config").c_str(), 1);
    EXPECT_EQ(ScreenshotFolder(), home + "/Pictures/Brumbix");
    SetScreenshotFolder("/data/shots");
    EXPECT_EQ(ScreenshotFolder(), "/data/shots");
    SetScreenshotFolder("~/shots");
    EXPECT_EQ(ScreenshotFolder(), home + "/shots");
    SetScreenshotFolder("~");
    EXPECT_EQ(ScreenshotFolder(), home);
    SetScreenshotFolder("~anna");
    EXPECT_EQ(ScreenshotFolder(), "~anna");
    SetScreenshotFolder("");
    EXPECT_EQ(ScreenshotFolder(), home + "/Pictures/Brumbix");
}

}  // namespace
