// Where screenshots go when the settings name no folder: the user's pictures folder, as
// xdg-user-dirs names it, and Brumbix in it. The game saves there; brumbix-setup shows
// it as the screenshots setting's placeholder.
#pragma once

#include <string>

// $HOME, else the user's home folder from the password database; empty without one.
std::string HomeFolder();

// $XDG_PICTURES_DIR/Brumbix as $XDG_CONFIG_HOME/user-dirs.dirs names it, else
// ~/Pictures/Brumbix; empty without a home folder.
std::string DefaultScreenshotFolder();

// XDG_PICTURES_DIR from the text of a user-dirs.dirs file, with $HOME expanded; empty
// when the file does not name it in one of the two forms xdg-user-dirs writes,
// "$HOME/Path" and "/Path".
std::string PicturesFolderFromUserDirs(const std::string& text, const std::string& home);
