// The player's own folders, as each system names them (user_folders_posix.cpp: the
// XDG base folders; the Windows file: the known folders). Every one is empty when the
// system cannot say where it is.
#pragma once

#include <string>

// The player's home folder, where a setting's leading "~/" points (on Windows the
// profile folder).
std::string GetHomeFolder();

// The folder of the game's settings file and of the player's gamecontrollerdb.txt:
// $XDG_CONFIG_HOME/brumbix, else ~/.config/brumbix; on Windows %APPDATA%\Brumbix (the
// roaming application data known folder when the variable is missing).
std::string GetConfigFolder();

// The folder screenshots go to when no setting names one: $XDG_PICTURES_DIR/Brumbix as
// $XDG_CONFIG_HOME/user-dirs.dirs names it, else ~/Pictures/Brumbix; on Windows the
// Pictures known folder's Brumbix.
std::string GetPicturesFolder();

// XDG_PICTURES_DIR from the text of a user-dirs.dirs file, with $HOME expanded; empty
// when the file does not name it in one of the two forms xdg-user-dirs writes,
// "$HOME/Path" and "/Path". (POSIX systems.)
std::string PicturesFolderFromUserDirs(const std::string& text, const std::string& home);
