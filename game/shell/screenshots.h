// Screenshots on the player's key: the picture shown, as PNG, in the screenshot
// folder under the first free name brumbix-0001.png, brumbix-0002.png, ...
#pragma once

#include <string>

// The folder of the screenshots setting; empty (the default) uses the pictures
// folder. "~" and a leading "~/" stand for the home folder.
void SetScreenshotFolder(const std::string& folder);

// The folder the screenshots go to: the setting, else the system's pictures folder's
// Brumbix (GetPicturesFolder).
std::string ScreenshotFolder();

// Called after every input update: saves the picture shown when the screenshot key
// was just pressed. One line on stderr and one in the trace tell where it went, or
// why it could not be saved; the game goes on either way.
void TakeScreenshotOnKey();
