// Paths on std::filesystem, read and written as UTF-8 (u8path), so that a name the
// system keeps in UTF-16 survives the trip.
#include "platform/files/paths.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string JoinPath(const std::string& folder, const std::string& name) {
    // A folder written with forward slashes (which Windows takes too) keeps them.
    const char preferred = static_cast<char>(fs::path::preferred_separator);
    const bool forward =
        folder.find('/') != std::string::npos && folder.find(preferred) == std::string::npos;
    return folder + (forward ? '/' : preferred) + name;
}

bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(fs::u8path(path), error);
}

bool IsFolder(const std::string& path) {
    std::error_code error;
    return fs::is_directory(fs::u8path(path), error);
}

bool MakeFolders(const std::string& path, std::string* why) {
    std::error_code error;
    fs::create_directories(fs::u8path(path), error);
    if (error && why != nullptr) {
        *why = error.message();
    }
    return !error;
}
