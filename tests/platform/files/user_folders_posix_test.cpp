// The player's folders on POSIX: the pictures folder as xdg-user-dirs writes it into
// user-dirs.dirs, and the configuration folder of the XDG base folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/files/user_folders.h"

namespace {

TEST(UserFolders, PicturesFolderFromUserDirs) {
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

// $XDG_CONFIG_HOME when it is absolute, else ~/.config; nothing without either.
TEST(UserFolders, ConfigFolderFromTheBaseFolders) {
    const struct {
        const char* configHome;  // null: unset
        const char* home;
        const char* folder;
    } cases[] = {
        {"/x/conf", "/home/u", "/x/conf/brumbix"},
        {"relative", "/home/u", "/home/u/.config/brumbix"},
        {"", "/home/u", "/home/u/.config/brumbix"},
        {nullptr, "/home/u", "/home/u/.config/brumbix"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        if (c.configHome != nullptr) {
            setenv("XDG_CONFIG_HOME", c.configHome, 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        if (c.home != nullptr) {
            setenv("HOME", c.home, 1);
        } else {
            unsetenv("HOME");
        }
        EXPECT_EQ(GetConfigFolder(), c.folder) << (c.configHome ? c.configHome : "(unset)");
    }
}

}  // namespace
