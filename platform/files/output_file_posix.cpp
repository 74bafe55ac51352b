// The path checks made before a run, on POSIX files: the same file by device and
// inode, a file not made yet by where its links lead.
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files/files_os.h"
#include "platform/files/output_file.h"

namespace {

// As many links as the system follows before it calls the chain a loop.
constexpr int kMaxLinkHops = 40;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a file that does not exist yet would be made: links at the end of the path
// followed (a dangling link makes its target), the folder made absolute.
std::string ResolveNewFile(const char* path) {
    const std::string current = FollowLinks(path);
    const size_t slash = current.find_last_of('/');
    const std::string name = slash == std::string::npos ? current : current.substr(slash + 1);
    // The part of the folder that exists resolved, the rest as written: two spellings of a
    // folder not made yet still meet.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(FolderOf(current), error);
    const std::filesystem::path folder =
        error ? absolute : std::filesystem::weakly_canonical(absolute, error);
    if (error) {
        return current;
    }
    return (folder / name).string();
}

}  // namespace

std::string FollowLinks(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            break;
        }
        char target[PATH_MAX];
        const ssize_t length = readlink(current.c_str(), target, sizeof target - 1);
        if (length <= 0) {
            break;
        }
        target[length] = '\0';
        current = target[0] == '/' ? std::string(target) : FolderOf(current) + "/" + target;
    }
    return current;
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

bool SameOutputFile(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) {
        return false;
    }
    struct stat infoA {};
    struct stat infoB {};
    const bool existsA = stat(a, &infoA) == 0;
    const bool existsB = stat(b, &infoB) == 0;
    if (existsA && existsB) {
        const bool device = S_ISCHR(infoA.st_mode) || S_ISBLK(infoA.st_mode);
        return !device && infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
    }
    return !existsA && !existsB && ResolveNewFile(a) == ResolveNewFile(b);
}
