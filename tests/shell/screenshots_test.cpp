// The pictures folder as xdg-user-dirs writes it into user-dirs.dirs, and the setting
// in its place.
#include "game/shell/screenshots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "settings/pictures_folder.h"

namespace {

TEST(ScreenshotFolder, PicturesFolderFromUserDirs) {
    const struct {
        const char* text;
        const char* folder;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/anna/Bilder"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/data/pics/\"\r\n",
         "/data/pics"},
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/anna/B"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/anna"},
        // Not the forms xdg-user-dirs writes: ignored.
        {"XDG_PICTURES_DIR=$HOME/Bilder\n", ""},
        {"XDG_PICTURES_DIR=\"Bilder\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOMEX/Bilder\"\n", ""},
        {"#XDG_PICTURES_DIR=\"/x\"\n", ""},
        {"XDG_MUSIC_DIR=\"$HOME/Musik\"\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PicturesFolderFromUserDirs(c.text, "/home/anna"), c.folder) << c.text;
    }
}

// The screenshots setting wins over the pictures folder; "~/" is the home folder.
TEST(ScreenshotFolder, TheSettingNamesTheFolder) {
    const std::string home = ::testing::TempDir() + "screenshot-home";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/no-config").c_str(), 1);
    EXPECT_EQ(ScreenshotFolder(), home + "/Pictures/Brumbix");
    SetScreenshotFolder("/data/shots");
    EXPECT_EQ(ScreenshotFolder(), "/data/shots");
    SetScreenshotFolder("~/shots");
    EXPECT_EQ(ScreenshotFolder(), home + "/shots");
    SetScreenshotFolder("");
    EXPECT_EQ(ScreenshotFolder(), home + "/Pictures/Brumbix");
}

}  // namespace
