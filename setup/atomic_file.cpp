// Temporary file, fsync, rename: the usual way to replace a file without a moment in which it
// is half written.
#include "setup/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Replaces a file by writing a complete new one beside it and renaming that over the old.
// ReplaceFileAtomically first settles the real target, its folder and its permissions, then
// writes, syncs and closes the temporary file before the rename. Each step runs only if the ones
// before it succeeded, and a failure removes the temporary file.
constexpr mode_t kNewFileMode = 0644;
// Settings folders are the user's own, as the XDG rules ask.
constexpr mode_t kNewFolderMode = 0700;

bool Fail(std::string* why, const std::string& path, int error) {
    *why = path + ": " + std::strerror(error);
    return false;
}

// "a.cfg" gives ".", "/a.cfg" gives "/" and "/x/a.cfg" gives "/x".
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
    // "/" and "." are their own parents, which ends the recursion.
    if (parent != folder) {
        const int error = MakeFolders(parent);
        if (error != 0) {
            return error;
        }
    }
    // EEXIST is no failure: another process may have made the folder since the stat above.
    if (mkdir(folder.c_str(), kNewFolderMode) != 0 && errno != EEXIST) {
        return errno;
    }
    return 0;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        // A signal may interrupt write before it takes a byte; the same piece is then tried again.
        // A short write only moves done forward.
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure too, or the loop might never end.
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, const std::string& text, std::string* why) {
    std::string target = path;
    char resolved[PATH_MAX];
    struct stat link {};
    // Renaming over a link would replace the link itself, so the file it points to becomes the
    // target.
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
        realpath(path.c_str(), resolved) != nullptr) {
        target = resolved;
    }
    const std::string folder = FolderOf(target);
    const int folderError = MakeFolders(folder);
    if (folderError != 0) {
        return Fail(why, folder, folderError);
    }
    mode_t mode = kNewFileMode;
    struct stat old {};
    if (stat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) {
            *why = target + ": keine gewöhnliche Datei";
            return false;
        }
        // Keeps the permission bits without the file type; a new file gets 0644.
        mode = old.st_mode & 07777;
    }
    // It must be in the target's folder because rename cannot cross file systems. mkstemp fills in
    // the X's in place.
    std::string temporary = folder + "/.brumbix-setup-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return Fail(why, folder, errno);
    }
    int error = 0;
    if (!WriteAll(fd, text)) {
        error = errno != 0 ? errno : EIO;
    } else if (fchmod(fd, mode) != 0 || fsync(fd) != 0) {
        // mkstemp makes the file readable by its owner only, hence the fchmod. The fsync puts the
        // data on disk before the name changes over.
        error = errno;
    }
    // close can report a late write error, but an earlier error is the one kept.
    if (close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        // The error was saved beforehand, so unlink cannot change the reason reported.
        unlink(temporary.c_str());
        return Fail(why, target, error);
    }
    return true;
}
