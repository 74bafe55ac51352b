// Outside files opened on Windows: the handle tells a disk file from a folder, a pipe
// or a device before anything is read, and the stream reads it in binary.
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <wctype.h>
#include <windows.h>

#include "platform/files/files_os.h"
#include "platform/files/outside_file.h"
#include "platform/files/utf16.h"

namespace {

bool Refuse(std::string* why, const std::string& reason) {
    if (why != nullptr) {
        *why = reason;
    }
    return false;
}

std::string OpenRefusal(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
        case ERROR_INVALID_DRIVE:
            return kOutsideFileNotFound;
        case ERROR_ACCESS_DENIED:
            return "not readable";
        case ERROR_CANT_RESOLVE_FILENAME:
            return "a loop of symbolic links";
        default:
            return "cannot be opened";
    }
}

// The reason a handle of this kind is not read; empty for a disk file.
const char* KindRefusal(HANDLE file) {
    switch (GetFileType(file)) {
        case FILE_TYPE_DISK:
            break;
        case FILE_TYPE_PIPE:
            return "a FIFO";
        case FILE_TYPE_CHAR:
            return "a device";
        default:
            return "not a regular file";
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file, &info)) {
        return "cannot be examined";
    }
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? "a directory" : "";
}

// True for a name in the named pipes' space (\\.\pipe\...): opening one would take
// a connection meant for another program.
bool IsPipeName(const std::wstring& path) {
    if (path.size() < 9) {
        return false;
    }
    std::wstring start = path.substr(0, 9);
    for (wchar_t& c : start) {
        c = c == L'/' ? L'\\' : static_cast<wchar_t>(towlower(c));
    }
    return start == L"\\\\.\\pipe\\";
}

// A folder opens only with backup semantics, so that it can be named as one.
HANDLE OpenForReading(const char* path, std::string* why) {
    if (path == nullptr || *path == '\0') {
        Refuse(why, kOutsideFileNotFound);
        return INVALID_HANDLE_VALUE;
    }
    const std::wstring wide = Utf16FromUtf8(path);
    if (IsPipeName(wide)) {
        Refuse(why, "a FIFO");
        return INVALID_HANDLE_VALUE;
    }
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        Refuse(why, OpenRefusal(GetLastError()));
    }
    return file;
}

}  // namespace

FILE* OpenCheckedOutsideFile(const char* path, uint64_t maxBytes, uint64_t* size,
                             std::string* why) {
    const HANDLE file = OpenForReading(path, why);
    if (file == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    const char* kind = KindRefusal(file);
    LARGE_INTEGER fileSize{};
    if (*kind != '\0') {
        Refuse(why, kind);
    } else if (!GetFileSizeEx(file, &fileSize)) {
        Refuse(why, "cannot be examined");
    } else if (static_cast<uint64_t>(fileSize.QuadPart) > maxBytes) {
        Refuse(why, OutsideSizeRefusal(maxBytes));
    } else {
        // The descriptor takes the handle over; closing the stream closes both.
        const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
        FILE* stream = fd >= 0 ? _fdopen(fd, "rb") : nullptr;
        if (stream != nullptr) {
            *size = static_cast<uint64_t>(fileSize.QuadPart);
            return stream;
        }
        if (fd >= 0) {
            _close(fd);
            return nullptr;
        }
    }
    CloseHandle(file);
    return nullptr;
}
