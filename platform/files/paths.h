// Paths as UTF-8 text on every system: what stands at a path, folders made, and the
// path of a name in a folder.
#pragma once

#include <string>

// The path of name in folder, joined with the system's separator (or with '/' where the
// folder is written with it alone).
std::string JoinPath(const std::string& folder, const std::string& name);

// True when path names a regular file (links followed).
bool IsRegularFile(const std::string& path);
// True when path names a folder (links followed).
bool IsFolder(const std::string& path);
// Makes the folder and every missing folder above it; false with the system's reason
// in *why.
bool MakeFolders(const std::string& path, std::string* why);
