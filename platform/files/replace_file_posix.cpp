// Replacing a file on POSIX: the links followed first, then the checks on what stands
// there, then the staged file renamed over it.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/files/files_os.h"
#include "platform/files/replace_file.h"
#include "platform/files/staged_file.h"

namespace {

// Settings folders are the user's own, as the XDG rules ask.
constexpr mode_t kNewFolderMode = 0700;

ReplaceOutcome Refuse(const std::string& path, const std::string& reason) {
    ReplaceOutcome outcome;
    outcome.why = path + ": " + reason;
    return outcome;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// mkdir -p; 0 or the errno of the failure.
int MakeFolders(const std::string& folder) {
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    }
    const std::string parent = FolderOf(folder);
    if (parent != folder) {
        const int error = MakeFolders(parent);
        if (error != 0) {
            return error;
        }
    }
    if (mkdir(folder.c_str(), kNewFolderMode) != 0 && errno != EEXIST) {
        return errno;
    }
    return 0;
}

}  // namespace

ReplaceOutcome ReplaceFileAtomically(const std::string& path, const std::string& text) {
    const std::string target = FollowLinks(path);
    const std::string folder = FolderOf(target);
    const int folderError = MakeFolders(folder);
    if (folderError != 0) {
        return Refuse(folder, std::strerror(folderError));
    }
    ReplaceOutcome outcome;
    struct stat old {};
    if (lstat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) {
            return Refuse(target, "not a regular file");
        }
        // Whoever made it read-only meant it to stay; root may write anything, so the
        // permission bits are asked as well.
        if (access(target.c_str(), W_OK) != 0 || (old.st_mode & 0222) == 0) {
            return Refuse(target, "read-only");
        }
        outcome.otherNamesKeptOld = old.st_nlink > 1;
    } else if (errno != ENOENT) {
        return Refuse(target, std::strerror(errno));
    }
    std::string why;
    StagedFile* file = StageFile(folder, &why);
    if (file == nullptr) {
        return Refuse(folder, why);
    }
    const bool replaced =
        WriteStagedFile(file, reinterpret_cast<const uint8_t*>(text.data()), text.size(), &why) &&
        SyncStagedFile(file, &why) && ReplaceWithStagedFile(file, target, &why);
    CloseStagedFile(file);
    if (!replaced) {
        return Refuse(target, why);
    }
    outcome.replaced = true;
    return outcome;
}
