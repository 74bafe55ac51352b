// Replacing a file the user keeps (the settings file) so that it is either all old or all
// new, whatever happens while it is written: a staged file in its folder, put on the disk,
// then moved over it in one step. Shared by the settings dialogs; the system's own file
// (replace_file_posix.cpp) holds the body.
#pragma once

#include <string>

struct ReplaceOutcome {
    bool replaced = false;
    // "PATH: reason" when the file could not be replaced; the old file is then untouched
    // and nothing is left beside it.
    std::string why;
    // The file had other names (hard links): they keep the old text.
    bool otherNamesKeptOld = false;
};

// Writes text as the file at path, making its folders (for the user alone) when they are
// missing. A symbolic link at path is followed, a link to nothing too (its target is made),
// so the file it names is the one replaced; the file keeps its permissions. What is not a
// regular file, and a read-only file, is not replaced.
ReplaceOutcome ReplaceFileAtomically(const std::string& path, const std::string& text);
