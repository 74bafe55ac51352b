// Checked writing of whole output files, and the path checks made before a run.
#include "platform/files/output_file.h"

#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

PictureKind PictureKindOf(const char* fileName) {
    const char* dot = fileName != nullptr ? std::strrchr(fileName, '.') : nullptr;
    if (dot == nullptr) {
        return PictureKind::kUnknown;
    }
    if (strcasecmp(dot, ".bmp") == 0) {
        return PictureKind::kBmp;
    }
    if (strcasecmp(dot, ".png") == 0) {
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
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return fail(errno);
    }
    const size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), file);
    if (written != bytes.size() || std::fflush(file) != 0) {
        const int error = errno;
        std::fclose(file);
        return fail(error);
    }
    if (std::fclose(file) != 0) {
        return fail(errno);
    }
    return true;
}

bool OutputFolderExists(const char* path) {
    if (path == nullptr) {
        return false;
    }
    const std::string name = path;
    const size_t slash = name.find_last_of('/');
    if (slash == std::string::npos) {
        return true;
    }
    const std::string folder = slash == 0 ? "/" : name.substr(0, slash);
    struct stat info {};
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool SameExistingFile(const char* a, const char* b) {
    struct stat infoA {};
    struct stat infoB {};
    if (a == nullptr || b == nullptr || stat(a, &infoA) != 0 || stat(b, &infoB) != 0) {
        return false;
    }
    return infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}
