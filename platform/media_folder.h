// Where the game's own files are read from. The game names them "media/x" as it
// always has (its messages and the trace keep those names); every open goes
// through MediaPath, which puts the media folder chosen at start-up in their place.
#pragma once

#include <string>

// Chooses the folder that stands for "media/"; an empty folder keeps "media" in
// the current folder.
void SetMediaFolder(const std::string& folder);
const std::string& GetMediaFolder();

// The path to open for a file name the game gives: "media/x" becomes "<folder>/x"
// once a folder is chosen; any other name is returned as it is.
std::string MediaPath(const char* fileName);
