// Output streams on non-blocking descriptors, turned into stdio streams with
// fopencookie so that their writers keep using fprintf. A full pipe is waited for in
// short slices, so the wait hook is asked often; a signal alone could not end such a
// wait, since the quit handlers restart interrupted calls.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include "platform/files/output_stream.h"

namespace {

constexpr int kWaitSliceMs = 20;

using Clock = std::chrono::steady_clock;

bool (*g_stopWaiting)() = nullptr;
bool g_graceStarted = false;
Clock::time_point g_graceEnd;
std::vector<std::string> g_cutShort;

struct OutputStream {
    int fd = -1;
    std::string path;
    bool cutShort = false;  // the rest is dropped
};

// False once the game quits and the grace for all outputs has run out.
bool MayWait() {
    if (g_stopWaiting == nullptr || !g_stopWaiting()) {
        return true;
    }
    const Clock::time_point now = Clock::now();
    if (!g_graceStarted) {
        g_graceStarted = true;
        g_graceEnd = now + std::chrono::milliseconds(kOutputQuitGraceMs);
    }
    return now < g_graceEnd;
}

// Writes all of the bytes, or fails with errno set and the count written so far:
// fopencookie's write must never return less than 0 (glibc's stdio would count a -1 as
// bytes and read past the caller's buffer), and stdio takes anything short of all as a
// failure. Bytes
// dropped after a quit count as written: the run ends with the quit's own code, and
// OutputsCutShort names the stream.
ssize_t WriteStream(void* cookie, const char* bytes, size_t size) {
    OutputStream* stream = static_cast<OutputStream*>(cookie);
    size_t done = 0;
    while (done < size && !stream->cutShort) {
        const ssize_t wrote = write(stream->fd, bytes + done, size - done);
        if (wrote > 0) {
            done += static_cast<size_t>(wrote);
            continue;
        }
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            if (wrote == 0) {
                errno = EIO;
            }
            return static_cast<ssize_t>(done);
        }
        if (!MayWait()) {
            stream->cutShort = true;
            g_cutShort.push_back(stream->path);
            break;
        }
        pollfd ready = {stream->fd, POLLOUT, 0};
        poll(&ready, 1, kWaitSliceMs);
    }
    return static_cast<ssize_t>(size);
}

int CloseStream(void* cookie) {
    OutputStream* stream = static_cast<OutputStream*>(cookie);
    const int result = close(stream->fd);
    const int error = errno;
    delete stream;
    errno = error;
    return result;
}

bool IsFifo(const char* path) {
    struct stat info {};
    return stat(path, &info) == 0 && S_ISFIFO(info.st_mode);
}

}  // namespace

FILE* OpenOutputStream(const char* path, std::string* why) {
    auto fail = [why](const std::string& reason) -> FILE* {
        if (why != nullptr) {
            *why = reason;
        }
        return nullptr;
    };
    if (path == nullptr || *path == '\0') {
        return fail(std::strerror(ENOENT));
    }
    // Without O_NONBLOCK, opening a FIFO waits for a reader, and no signal ends that.
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        if (error == ENXIO && IsFifo(path)) {
            return fail("no program reads from this FIFO (start its reader first)");
        }
        return fail(std::strerror(error));
    }
    struct stat info {};
    if (fstat(fd, &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))) {
        // A reader that goes away is a failed write, reported as such.
        std::signal(SIGPIPE, SIG_IGN);
    }
    OutputStream* stream = new OutputStream{fd, path, false};
    const cookie_io_functions_t functions = {nullptr, WriteStream, nullptr, CloseStream};
    FILE* file = fopencookie(stream, "w", functions);
    if (file == nullptr) {
        const int error = errno;
        CloseStream(stream);
        return fail(std::strerror(error));
    }
    return file;
}

void SetOutputWaitHook(bool (*stopWaiting)()) {
    g_stopWaiting = stopWaiting;
}

std::vector<std::string> OutputsCutShort() {
    return g_cutShort;
}
