// Reads at an offset by moving the stream there and back, and memory streams as a
// temporary file that is deleted when it is closed (the C runtime has no fmemopen).
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "platform/files/stream_reading.h"

bool ReadStreamAt(FILE* file, uint64_t offset, void* out, size_t count) {
    const long long position = _ftelli64(file);
    if (position < 0 || _fseeki64(file, static_cast<long long>(offset), SEEK_SET) != 0) {
        return false;
    }
    const size_t got = std::fread(out, 1, count, file);
    const bool back = _fseeki64(file, position, SEEK_SET) == 0;
    return got == count && back;
}

FILE* OpenMemoryStream(const void* bytes, size_t size) {
    wchar_t folder[MAX_PATH + 1];
    wchar_t path[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"bxm", 0, path) == 0) {
        return nullptr;
    }
    // D: deleted when closed; T: kept in memory while the cache can hold it.
    FILE* file = _wfopen(path, L"w+bTD");
    if (file == nullptr) {
        DeleteFileW(path);
        return nullptr;
    }
    if ((size > 0 && std::fwrite(bytes, 1, size, file) != size) || std::fflush(file) != 0 ||
        std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}
