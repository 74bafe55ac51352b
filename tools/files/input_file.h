// The tools' one reader of whole files (levelc's maps and scripts, mkmedia's sources,
// the audio tools' modules, traces and captures): what stands at the path and its size
// are looked at before anything is read, so that a folder, a link loop or a sparse file
// of gigabytes is refused with its real cause.
#pragma once

#include <cstdint>
#include <string>

// The bytes of the file at path. Throws std::runtime_error with the cause when it is
// not found, a link to nothing, a symbolic link loop, not readable, a folder, not a
// regular file, or larger than maxBytes (kind names the file's sort in that message,
// e.g. "a Tiled map").
std::string ReadInputFile(const std::string& path, uint64_t maxBytes, const char* kind);
// The tools' limits for the files they read whole: far above what the game's own files
// and runs come to.
constexpr uint64_t kMaxMediaSourceBytes = 64ull * 1024 * 1024;  // a picture, score or text
constexpr uint64_t kMaxModuleBytes = 16ull * 1024 * 1024;       // a tracker module
constexpr uint64_t kMaxTraceBytes = 1024ull * 1024 * 1024;      // a game's whole trace
constexpr uint64_t kMaxCaptureBytes = 1024ull * 1024 * 1024;    // minutes of float stereo

// ReadInputFile with the path before the cause in what it throws ("PATH: not found").
std::string ReadNamedInputFile(const std::string& path, uint64_t maxBytes, const char* kind);
