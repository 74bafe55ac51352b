// Reads at an offset with pread on the stream's descriptor, and memory streams with
// fmemopen.
#include <unistd.h>

#include "platform/files/stream_reading.h"

bool ReadStreamAt(FILE* file, uint64_t offset, void* out, size_t count) {
    const int fd = fileno(file);
    unsigned char* bytes = static_cast<unsigned char*>(out);
    size_t done = 0;
    while (done < count) {
        const ssize_t got =
            pread(fd, bytes + done, count - done, static_cast<off_t>(offset + done));
        if (got <= 0) {
            return false;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}

FILE* OpenMemoryStream(const void* bytes, size_t size) {
    return fmemopen(const_cast<void*>(bytes), size, "rb");
}
