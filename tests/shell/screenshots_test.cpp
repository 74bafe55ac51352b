// The pictures folder as xdg-user-dirs writes it into user-dirs.dirs.
#include "game/shell/screenshots.h"

#include <gtest/gtest.h>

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

}  // namespace
