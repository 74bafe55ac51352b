// Files written whole before they get their name: the bytes go into a file of the target
// folder that nobody sees under any name, and only a finished file is published, in one
// step. A reader never meets half a file, two writers never share a name, and a failure
// (a full disk) leaves nothing behind. Screenshots and the settings file are written so.
// The system's own file (staged_file_posix.cpp) holds the bodies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct StagedFile;

// Starts a file in folder (which must exist); null with the system's reason in *why.
StagedFile* StageFile(const std::string& folder, std::string* why);

// Appends the bytes; false with the system's reason (a full disk, a file size limit).
bool WriteStagedFile(StagedFile* file, const uint8_t* bytes, size_t size, std::string* why);

// Puts the bytes on the disk itself before the file is published, for a file that must
// survive a crash right after it is saved; false with the system's reason.
bool SyncStagedFile(StagedFile* file, std::string* why);

enum class PublishResult {
    kPublished,  // the file now has the name
    kNameTaken,  // something has the name: nothing changed, another name may be tried
    kFailed,     // the reason is in *why
};

// Gives the file the name path only when nothing has that name yet (not even a dangling
// link), atomically: of two writers claiming one name, one gets kNameTaken.
PublishResult PublishStagedFile(StagedFile* file, const std::string& path, std::string* why);

// Gives the file the name path in place of the file there, in one step, so that readers
// see either the old file or the new one; the new file takes the old one's permissions,
// and the folder's entry is put on the disk. A link at path is replaced, not followed.
// False with the system's reason; the old file is then untouched.
bool ReplaceWithStagedFile(StagedFile* file, const std::string& path, std::string* why);

// Closes the file and frees it; what was not published is removed. Null is allowed.
void CloseStagedFile(StagedFile* file);
