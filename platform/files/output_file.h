// Files the run writes at the user's request (pictures of the screen). They are made
// whole in memory and written in one go, every step checked, so a full disk or a
// missing folder is reported instead of leaving a silent stub.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The picture formats written, by the file name's ending (.bmp, .png, in any case).
enum class PictureKind { kUnknown, kBmp, kPng };
PictureKind PictureKindOf(const char* fileName);

// Writes bytes as the file at path; false with a short reason (the system's error
// text) in *why when the file cannot be created or any write or the close fails. A
// regular file left cut short by a failed write is removed.
bool WriteOutputFile(const char* path, const std::vector<uint8_t>& bytes, std::string* why);

// True when the folder a file at path would go into exists (the current folder for
// a bare name).
bool OutputFolderExists(const char* path);

// True when both paths exist and name the same file (the same device and inode; on
// Windows the same volume serial number and file index), through links or other
// spellings alike.
bool SameExistingFile(const char* a, const char* b);

// True when writing to a and to b would write one file: both exist and are the same
// file (devices aside, which many writers share, as /dev/null or NUL), or neither exists
// yet and both lead, through links and other spellings, to the same place (on Windows
// in the case the file system ignores).
bool SameOutputFile(const char* a, const char* b);
