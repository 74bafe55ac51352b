// Checked writing of whole output files. The path checks made before a run are each
// system's own (output_file_posix.cpp).
#include "platform/files/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/files/output_stream.h"

namespace {

// True when the ending is the extension, in any case of ASCII letters.
bool IsExtension(const char* ending, const char* extension) {
    for (; *ending != '\0' && *extension != '\0'; ++ending, ++extension) {
        const char lower =
            *ending >= 'A' && *ending <= 'Z' ? static_cast<char>(*ending + 32) : *ending;
        if (lower != *extension) {
            return false;
        }
    }
    return *ending == *extension;
}

// A picture cut short (a full disk) is no picture: the regular file it went into is
// removed, the one a link leads to included. Pipes and devices are left alone.
void RemoveCutFile(const char* path) {
    std::error_code error;
    const std::filesystem::path file =
        std::filesystem::canonical(std::filesystem::u8path(path), error);
    if (!error && std::filesystem::is_regular_file(file, error)) {
        std::filesystem::remove(file, error);
    }
}

}  // namespace

PictureKind PictureKindOf(const char* fileName) {
    const char* dot = fileName != nullptr ? std::strrchr(fileName, '.') : nullptr;
    if (dot == nullptr) {
        return PictureKind::kUnknown;
    }
    if (IsExtension(dot, ".bmp")) {
        return PictureKind::kBmp;
    }
    if (IsExtension(dot, ".png")) {
        return PictureKind::kPng;
    }
    return PictureKind::kUnknown;
}

bool WriteOutputFile(const char* path, const std::vector<uint8_t>& bytes, std::string* why) {
    auto fail = [why](int error) {
        if (why != nullptr) {
            *why = std::strerror(error);
        }
        return false;
    };
    if (path == nullptr || *path == '\0') {
        return fail(ENOENT);
    }
    std::string openFailure;
    FILE* file = OpenOutputStream(path, &openFailure);
    if (file == nullptr) {
        if (why != nullptr) {
            *why = openFailure;
        }
        return false;
    }
    const size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), file);
    if (written != bytes.size() || std::fflush(file) != 0) {
        const int error = errno;
        std::fclose(file);
        RemoveCutFile(path);
        return fail(error);
    }
    if (std::fclose(file) != 0) {
        const int error = errno;
        RemoveCutFile(path);
        return fail(error);
    }
    return true;
}
