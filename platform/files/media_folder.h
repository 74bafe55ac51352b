// Where the game's own files are read from. The game names them "media/x" as it
// always has (its messages and the trace keep those names); every open goes
// through MediaPath, which puts the media folder chosen at start-up in their place.
#pragma once

#include <string>
#include <vector>

// Chooses the folder that stands for "media/"; an empty folder keeps "media" in
// the current folder.
void SetMediaFolder(const std::string& folder);

// The path to open for a file name the game gives: "media/x" becomes "<folder>/x"
// once a folder is chosen; any other name is returned as it is.
std::string MediaPath(const char* fileName);

// The folders that may hold the media, in the order they are tried. POSIX systems:
// "media" in the current folder, media/ beside the program, ../share/brumbix/media from
// the program's folder (an installed tree keeps working when moved), then brumbix/media
// in every absolute entry of dataDirs (colon-separated, $XDG_DATA_DIRS; null or empty
// means /usr/local/share:/usr/share). Windows: .\media, then media\ beside the program
// (dataDirs is not looked at). Each folder is listed once; programFolder may be empty.
std::vector<std::string> ListMediaFolders(const std::string& programFolder, const char* dataDirs);

// The first of folders in which every one of the game's fileNames ("media/x") is a
// regular file; empty when none is.
std::string FindMediaFolder(const std::vector<std::string>& folders,
                            const std::vector<const char*>& fileNames);

// Called once at start-up, before the first file is read: sets the first of
// ListMediaFolders that holds every one of fileNames. When none does, the folders
// looked at go to standard error, "media" stays in use (so the game's own message
// names the file that is missing there), and the result is false.
bool ChooseMediaFolder(const std::vector<const char*>& fileNames);

// The folder of the running program (from /proc/self/exe, or Windows' own name of the
// module); empty when it cannot be read.
std::string GetProgramFolder();
