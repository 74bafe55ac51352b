// Writing a file so that it is either all old or all new, whatever happens while it is written.
#pragma once

#include <string>

// Writes text to a temporary file in path's folder (made when missing), then renames it over
// path. A symbolic link at path is followed, so the file it names is the one replaced; the
// file keeps its permissions. False with a German reason naming the path in *why; the old file
// is then untouched and no temporary file is left.
bool ReplaceFileAtomically(const std::string& path, const std::string& text, std::string* why);
