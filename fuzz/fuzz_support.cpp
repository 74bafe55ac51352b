/*
 * Each MemoryFile keeps one descriptor for life, so its path stays valid while Hold swaps the
 * bytes behind it.
 */
#include "fuzz/fuzz_support.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

void Require(bool condition, const char* target, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "%s: %s\n", target, what);
        std::abort();
    }
}

MemoryFile::MemoryFile(const char* name) : fd_(memfd_create(name, 0)) {
    Require(fd_ >= 0, name, "an in-memory file can be made");
    path_ = "/proc/self/fd/" + std::to_string(fd_);
}

MemoryFile::~MemoryFile() {
    close(fd_);
}

const std::string& MemoryFile::Hold(const uint8_t* data, size_t size) {
    // Without this, a shorter input would keep the tail of a longer one before it.
    Require(ftruncate(fd_, 0) == 0, "MemoryFile", "the in-memory file can be emptied");
    size_t done = 0;
    while (done < size) {
        // A write may be partial: 3 of 10 bytes taken leaves 7 to write from offset 3.
        const ssize_t wrote = pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
        Require(wrote > 0, "MemoryFile", "the in-memory file takes the input");
        done += static_cast<size_t>(wrote);
    }
    return path_;
}
