// Staged files on POSIX: an unnamed file of the folder (O_TMPFILE) where the system has
// one, linked to its name when done, so that not even a killed program leaves a piece
// behind; elsewhere a hidden temporary name made with O_EXCL. A name is claimed with
// linkat or renameat2(RENAME_NOREPLACE), which fail on a name that exists, or link()
// where the folder's file system knows no RENAME_NOREPLACE; never by a look first.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/files/staged_file.h"

struct StagedFile {
    int fd = -1;
    std::string folder;
    std::string temporary;  // the hidden name; empty while the file has none (O_TMPFILE)
    bool published = false;
};

namespace {

// How many hidden names are tried before the folder is given up on.
constexpr int kTemporaryNameTries = 100;
// Readable by all, as any file the program makes: the umask has its say.
constexpr mode_t kNewFileMode = 0666;

bool Fail(std::string* why, int error) {
    if (why != nullptr) {
        *why = std::strerror(error);
    }
    return false;
}

// A hidden name in the folder, new to this process; another program's file of that name is
// met by O_EXCL or the link, and the next name is tried.
std::string HiddenName(const std::string& folder) {
    static unsigned counter = 0;
    char name[64];
    std::snprintf(name, sizeof name, "/.brumbix-%ld-%u.tmp", static_cast<long>(getpid()),
                  counter++);
    return folder + name;
}

// Makes the file under a hidden name of the folder with O_EXCL; -1 with errno set when
// none could be made.
int OpenHiddenName(const std::string& folder, std::string* path) {
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        *path = HiddenName(folder);
        const int fd = open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    path->clear();
    errno = EEXIST;
    return -1;
}

// A file with a name of its own is closed before it is published: some file systems (NFS)
// report a failed write only at the close. 0 or the errno of the failure.
int CloseNamedFile(StagedFile* file) {
    if (file->temporary.empty() || file->fd < 0) {
        return 0;
    }
    const int result = close(file->fd);
    file->fd = -1;
    return result == 0 ? 0 : errno;
}

// The unnamed file's name in /proc, through which linkat gives it a name of its own.
std::string ProcPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// Gives the file (unnamed or not) the name path, never replacing what is there: 0, or
// the errno of the failure (EEXIST for a name that is taken).
int LinkWithoutReplacing(const StagedFile& file, const std::string& path) {
    if (file.temporary.empty()) {
        return linkat(AT_FDCWD, ProcPath(file.fd).c_str(), AT_FDCWD, path.c_str(),
                      AT_SYMLINK_FOLLOW) == 0
                   ? 0
                   : errno;
    }
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, file.temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) ==
        0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return errno;
    }
#endif
    // A second name for the file, then the hidden one goes.
    if (link(file.temporary.c_str(), path.c_str()) != 0) {
        return errno;
    }
    unlink(file.temporary.c_str());
    return 0;
}

// Puts the folder's entries on the disk: a rename is only safe once its folder is.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

StagedFile* StageFile(const std::string& folder, std::string* why) {
    StagedFile* file = new StagedFile;
    file->folder = folder.empty() ? std::string(".") : folder;
#ifdef O_TMPFILE
    // linkat reaches an unnamed file through /proc only. The test-only variable
    // BRUMBIX_TEST_NO_UNNAMED_FILES stands for a system without them.
    if (access("/proc/self/fd", X_OK) == 0 &&
        std::getenv("BRUMBIX_TEST_NO_UNNAMED_FILES") == nullptr) {
        file->fd = open(file->folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
        // EISDIR and EOPNOTSUPP: a kernel or a file system without unnamed files.
        if (file->fd < 0 && errno != EISDIR && errno != EOPNOTSUPP && errno != EINVAL) {
            const int error = errno;
            delete file;
            Fail(why, error);
            return nullptr;
        }
    }
#endif
    if (file->fd < 0) {
        file->fd = OpenHiddenName(file->folder, &file->temporary);
    }
    if (file->fd < 0) {
        const int error = errno;
        delete file;
        Fail(why, error);
        return nullptr;
    }
    return file;
}

bool WriteStagedFile(StagedFile* file, const uint8_t* bytes, size_t size, std::string* why) {
    size_t done = 0;
    while (done < size) {
        const ssize_t wrote = write(file->fd, bytes + done, size - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote < 0) {
            return Fail(why, errno);
        }
        if (wrote == 0) {
            return Fail(why, EIO);
        }
        done += static_cast<size_t>(wrote);
    }
    return true;
}

bool SyncStagedFile(StagedFile* file, std::string* why) {
    return fsync(file->fd) == 0 || Fail(why, errno);
}

PublishResult PublishStagedFile(StagedFile* file, const std::string& path, std::string* why) {
    int error = CloseNamedFile(file);
    if (error == 0) {
        error = LinkWithoutReplacing(*file, path);
    }
    if (error == EEXIST) {
        return PublishResult::kNameTaken;
    }
    if (error != 0) {
        Fail(why, error);
        return PublishResult::kFailed;
    }
    file->published = true;
    return PublishResult::kPublished;
}

bool ReplaceWithStagedFile(StagedFile* file, const std::string& path, std::string* why) {
    struct stat old {};
    if (file->fd >= 0 && stat(path.c_str(), &old) == 0 &&
        fchmod(file->fd, old.st_mode & 07777) != 0) {
        return Fail(why, errno);
    }
    // rename needs a name to move: the unnamed file gets a hidden one first.
    for (int attempt = 0; attempt < kTemporaryNameTries && file->temporary.empty(); ++attempt) {
        const std::string hidden = HiddenName(file->folder);
        const int error = LinkWithoutReplacing(*file, hidden);
        if (error == 0) {
            file->temporary = hidden;
        } else if (error != EEXIST) {
            return Fail(why, error);
        }
    }
    if (file->temporary.empty()) {
        return Fail(why, EEXIST);
    }
    const int error = CloseNamedFile(file);
    if (error != 0) {
        return Fail(why, error);
    }
    if (rename(file->temporary.c_str(), path.c_str()) != 0) {
        return Fail(why, errno);
    }
    file->temporary.clear();
    file->published = true;
    SyncFolder(file->folder);
    return true;
}

void CloseStagedFile(StagedFile* file) {
    if (file == nullptr) {
        return;
    }
    if (file->fd >= 0) {
        close(file->fd);
    }
    if (!file->published && !file->temporary.empty()) {
        unlink(file->temporary.c_str());
    }
    delete file;
}
