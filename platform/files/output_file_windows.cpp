// The path checks made before a run, on Windows files: the same file by its volume's
// serial number and its file index, a file not made yet by its full path, in the case
// the file system ignores.
#define WIN32_LEAN_AND_MEAN
#include <wctype.h>
#include <windows.h>

#include <string>

#include "platform/files/output_file.h"
#include "platform/files/utf16.h"

namespace {

struct FileIdentity {
    bool exists = false;
    bool device = false;  // NUL, CON, COM1 ...: many writers share one
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
};

// What stands at path, without reading or writing it; folders too (backup semantics).
FileIdentity IdentityOf(const char* path) {
    FileIdentity identity;
    const HANDLE file = CreateFileW(Utf16FromUtf8(path).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return identity;
    }
    identity.exists = true;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info)) {
        identity.device = true;
    } else {
        identity.volume = info.dwVolumeSerialNumber;
        identity.indexHigh = info.nFileIndexHigh;
        identity.indexLow = info.nFileIndexLow;
    }
    CloseHandle(file);
    return identity;
}

bool SameIdentity(const FileIdentity& a, const FileIdentity& b) {
    return a.volume == b.volume && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow;
}

// The full path a new file at path would get, folded to lower case as NTFS compares
// names; the folder's own links (junctions, mounted folders) are followed.
std::wstring ResolveNewFile(const char* path) {
    const std::wstring wide = Utf16FromUtf8(path);
    wchar_t* namePart = nullptr;
    std::wstring full(MAX_PATH, L'\0');
    DWORD length =
        GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), &full[0], &namePart);
    if (length >= full.size()) {
        full.assign(length + 1, L'\0');
        length =
            GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), &full[0], &namePart);
    }
    if (length == 0) {
        return wide;
    }
    full.resize(length);
    const size_t slash = full.find_last_of(L"\\/");
    if (slash != std::wstring::npos) {
        const std::wstring folder = full.substr(0, slash + 1);
        const HANDLE handle =
            CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            std::wstring final(MAX_PATH, L'\0');
            const DWORD finalLength = GetFinalPathNameByHandleW(
                handle, &final[0], static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
            CloseHandle(handle);
            if (finalLength > 0 && finalLength < final.size()) {
                final.resize(finalLength);
                full = final + L"\\" + full.substr(slash + 1);
            }
        }
    }
    for (wchar_t& c : full) {
        c = static_cast<wchar_t>(towlower(c));
    }
    return full;
}

}  // namespace

bool OutputFolderExists(const char* path) {
    if (path == nullptr) {
        return false;
    }
    const std::string name = path;
    const size_t slash = name.find_last_of("/\\");
    if (slash == std::string::npos) {
        return true;  // the current folder, or the current folder of a drive ("D:x")
    }
    // The root keeps its separator ("\x" and "C:\x" are in the root).
    const bool root = slash == 0 || (slash == 2 && name[1] == ':');
    const std::string folder = name.substr(0, root ? slash + 1 : slash);
    const DWORD attributes = GetFileAttributesW(Utf16FromUtf8(folder).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool SameExistingFile(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) {
        return false;
    }
    const FileIdentity identityA = IdentityOf(a);
    const FileIdentity identityB = IdentityOf(b);
    return identityA.exists && identityB.exists && !identityA.device && !identityB.device &&
           SameIdentity(identityA, identityB);
}

bool SameOutputFile(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) {
        return false;
    }
    const FileIdentity identityA = IdentityOf(a);
    const FileIdentity identityB = IdentityOf(b);
    if (identityA.exists && identityB.exists) {
        return !identityA.device && !identityB.device && SameIdentity(identityA, identityB);
    }
    return !identityA.exists && !identityB.exists && ResolveNewFile(a) == ResolveNewFile(b);
}
