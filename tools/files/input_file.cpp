// Reading the tools' input files: stat first, then a read of at most the limit, every
// step's failure told by its cause.
#include "tools/files/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(const std::string& reason) {
    throw std::runtime_error(reason);
}

// Whole multiples of a MiB are shortened, so 1073741824 reads "1024 MiB" while 1000 stays "1000
// bytes".
std::string SizeText(uint64_t bytes) {
    constexpr uint64_t kMiB = 1024 * 1024;
    return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB"
                             : std::to_string(bytes) + " bytes";
}

// Why stat could not look at the path.
std::string MissingCause(const std::string& path, int error) {
    struct stat link {};
    switch (error) {
        case ENOENT:
            // stat follows links and reports ENOENT for a dangling one too; lstat looks at the
            // link itself and so tells the two cases apart.
            if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
                return "a symbolic link to something that does not exist";
            }
            return "not found";
        case ENOTDIR:
            return "not found (a part of its path is not a folder)";
        case ELOOP:
            return "a symbolic link loop";
        case EACCES:
            return "not readable (a folder on its path cannot be entered)";
        default:
            return std::strerror(error);
    }
}

const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a plain file";
}

// Owns one open descriptor and closes it on every way out of the scope, including the exceptions
// thrown by Fail. Copying is deleted because two owners would close the same number twice. A
// negative value, from a failed open, is held but not closed.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// read() that goes on after a signal and fails with the cause.
ssize_t ReadSome(int fd, char* into, size_t size) {
    for (;;) {
        const ssize_t got = read(fd, into, size);
        if (got >= 0) {
            return got;
        }
        // EINTR means a signal arrived before any byte was read, so the call is simply repeated.
        if (errno != EINTR) {
            Fail("cannot read the file (" + std::string(std::strerror(errno)) + ")");
        }
    }
}

}  // namespace

std::string ReadNamedInputFile(const std::string& path, uint64_t maxBytes, const char* kind) {
    try {
        return ReadInputFile(path, maxBytes, kind);
    } catch (const std::runtime_error& e) {
        // Only runtime_error gets the path put in front; other exceptions, such as a failed
        // allocation, pass through unchanged.
        throw std::runtime_error(path + ": " + e.what());
    }
}

std::string ReadInputFile(const std::string& path, uint64_t maxBytes, const char* kind) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        // errno is passed by value, so the lstat call inside MissingCause cannot disturb the cause
        // being reported.
        Fail(MissingCause(path, errno));
    }
    if (S_ISDIR(info.st_mode)) {
        Fail("a folder, not a file");
    }
    // This has to come before open: opening a FIFO for reading would wait until something opens it
    // for writing.
    if (!S_ISREG(info.st_mode)) {
        Fail(std::string("not a regular file (") + KindOf(info.st_mode) + ")");
    }
    const std::string limit = "the limit of " + SizeText(maxBytes) + " for " + kind;
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        Fail("too large: " + std::to_string(info.st_size) + " bytes, over " + limit);
    }
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        // Saved at once, because building the message may itself change errno.
        const int error = errno;
        Fail(error == EACCES ? "not readable (" + std::string(std::strerror(error)) + ")"
                             : "cannot open the file (" + std::string(std::strerror(error)) + ")");
    }
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    size_t held = 0;
    while (held < bytes.size()) {
        // A read may return less than was asked for, so each one continues at held and asks only
        // for the rest.
        const ssize_t got = ReadSome(file.get(), &bytes[held], bytes.size() - held);
        if (got == 0) {
            break;  // the file shrank since the look
        }
        held += static_cast<size_t>(got);
    }
    // Cuts off the zero bytes that were never filled when the file turned out shorter than stat
    // said.
    bytes.resize(held);
    // A file that grew since the look is read on, up to the limit.
    char more[64 * 1024];
    for (;;) {
        const ssize_t got = ReadSome(file.get(), more, sizeof more);
        if (got == 0) {
            break;
        }
        // Checked before the append, so the result never grows past maxBytes; a file of exactly
        // that size still passes.
        if (bytes.size() + static_cast<size_t>(got) > maxBytes) {
            Fail("too large: it grew past " + limit + " while it was read");
        }
        bytes.append(more, static_cast<size_t>(got));
    }
    return bytes;
}
