// Outside files opened on POSIX: what stands at the path is looked at before it is
// opened and again on the open descriptor, and nothing waits for a FIFO's writer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/files_os.h"
#include "platform/files/outside_file.h"

namespace {

// The reason a file of this kind is not read; empty for a regular file.
const char* KindRefusal(mode_t mode) {
    if (S_ISREG(mode)) {
        return "";
    }
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

std::string OpenRefusal(int error) {
    if (error == ENOENT || error == ENOTDIR) {
        return kOutsideFileNotFound;
    }
    if (error == EACCES || error == EPERM) {
        return "not readable";
    }
    if (error == ELOOP) {
        return "a loop of symbolic links";
    }
    return "cannot be opened";
}

bool Refuse(std::string* why, const std::string& reason) {
    if (why != nullptr) {
        *why = reason;
    }
    return false;
}

// Checks what the descriptor refers to; the caller has opened it without blocking.
bool CheckOpenFile(int fd, uint64_t maxBytes, uint64_t* size, std::string* why) {
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return Refuse(why, "cannot be examined");
    }
    const char* kind = KindRefusal(info.st_mode);
    if (*kind != '\0') {
        return Refuse(why, kind);
    }
    const uint64_t fileSize = static_cast<uint64_t>(info.st_size);
    if (fileSize > maxBytes) {
        return Refuse(why, OutsideSizeRefusal(maxBytes));
    }
    *size = fileSize;
    return true;
}

// Opens path for reading: a FIFO or device is turned away by stat before open, so
// opening never waits for a writer; O_NONBLOCK covers a swap between the two.
int OpenOutsideFile(const char* path, std::string* why) {
    if (path == nullptr || *path == '\0') {
        Refuse(why, kOutsideFileNotFound);
        return -1;
    }
    struct stat info {};
    if (stat(path, &info) != 0) {
        Refuse(why, OpenRefusal(errno));
        return -1;
    }
    const char* kind = KindRefusal(info.st_mode);
    if (*kind != '\0') {
        Refuse(why, kind);
        return -1;
    }
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Refuse(why, OpenRefusal(errno));
    }
    return fd;
}

}  // namespace

FILE* OpenCheckedOutsideFile(const char* path, uint64_t maxBytes, uint64_t* size,
                             std::string* why) {
    const int fd = OpenOutsideFile(path, why);
    if (fd < 0) {
        return nullptr;
    }
    FILE* file = CheckOpenFile(fd, maxBytes, size, why) ? fdopen(fd, "rb") : nullptr;
    if (file == nullptr) {
        close(fd);
    }
    return file;
}
