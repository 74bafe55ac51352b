// Screenshots on the player's key: the picture shown, as PNG, in the screenshot
// folder under the first free name brumbix-0001.png, brumbix-0002.png, ...
#pragma once

#include <string>

// The folder of the screenshots setting; empty (the default) uses the pictures
// folder. "~" and a leading "~/" stand for the home folder.
void SetScreenshotFolder(const std::string& folder);

// The folder the screenshots go to: the setting, else $XDG_PICTURES_DIR/Brumbix as
// $XDG_CONFIG_HOME/user-dirs.dirs names it, else ~/Pictures/Brumbix.
std::string ScreenshotFolder();

// XDG_PICTURES_DIR from the text of a user-dirs.dirs file, with $HOME expanded; empty
// when the file does not name it in one of the two forms xdg-user-dirs writes,
// "$HOME/Path" and "/Path".
std::string PicturesFolderFromUserDirs(const std::string& text, const std::string& home);

// Called after every input update: saves the picture shown when the screenshot key
// was just pressed. One line on stderr and one in the trace tell where it went, or
// why it could not be saved; the game goes on either way.
void TakeScreenshotOnKey();
