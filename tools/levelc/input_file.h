// The files levelc reads (Tiled maps and tilesets, level files, input scripts): what
// stands at the path and its size are looked at before anything is read, so that a
// folder, a link loop or a sparse file of gigabytes is refused with its real cause.
#pragma once

#include <cstdint>
#include <string>

// The largest Tiled map read. A map of a level at the 16 million cell limit, saved by
// Tiled as CSV, takes well under 100 MB; twice that leaves room for Tiled's extras.
constexpr uint64_t kMaxTmxBytes = 200ull * 1024 * 1024;
// The largest tileset read; the game's two take a few kilobytes.
constexpr uint64_t kMaxTsxBytes = 16ull * 1024 * 1024;
// The largest level file read: 36 header bytes and 16 million cells of 4 bytes fit.
constexpr uint64_t kMaxLevelFileBytes = 64ull * 1024 * 1024;
// The largest input script read, as in the game.
constexpr uint64_t kMaxScriptBytes = 64ull * 1024 * 1024;

// The bytes of the file at path. Throws std::runtime_error with the cause when it is
// not found, a link to nothing, a symbolic link loop, not readable, a folder, not a
// regular file, or larger than maxBytes (kind names the file's sort in that message,
// e.g. "a Tiled map").
std::string ReadInputFile(const std::string& path, uint64_t maxBytes, const char* kind);
