// Hostile things to put in place of an outside file: a folder, a link (to an endless
// device, say), files whose headers claim far more than they hold, and files that
// are large only on paper (sparse). None of them costs more than a few kilobytes of
// disk or a moment to make.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/fixture_bytes.h"
#include "tests/support/game_run.h"

// Makes the thing at a path below the folder.
using MakeOutsideFile = std::function<void(GameFolder&, const std::string& relativePath)>;

inline std::string FullPath(const GameFolder& folder, const std::string& relativePath) {
    return folder.Path() + "/" + relativePath;
}

// Clears whatever stands at the path, so a fixture can take the place of a built file.
inline void ClearPath(const GameFolder& folder, const std::string& relativePath) {
    std::error_code ignored;
    std::filesystem::remove_all(FullPath(folder, relativePath), ignored);
}

inline MakeOutsideFile Directory() {
    return [](GameFolder& folder, const std::string& path) {
        ClearPath(folder, path);
        std::filesystem::create_directories(FullPath(folder, path));
    };
}

inline MakeOutsideFile LinkTo(const std::string& target) {
    return [target](GameFolder& folder, const std::string& path) {
        ClearPath(folder, path);
        std::filesystem::create_symlink(target, FullPath(folder, path));
    };
}

inline MakeOutsideFile Bytes(const std::string& bytes) {
    return [bytes](GameFolder& folder, const std::string& path) {
        ClearPath(folder, path);
        folder.WriteFile(path, bytes);
    };
}

// The bytes, then a hole up to size: the file reads as size bytes, most of them zero.
inline MakeOutsideFile Sparse(const std::string& start, uint64_t size) {
    return [start, size](GameFolder& folder, const std::string& path) {
        ClearPath(folder, path);
        folder.WriteFile(path, start);
        std::filesystem::resize_file(FullPath(folder, path), size);
    };
}
