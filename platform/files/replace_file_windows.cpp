// Replacing a file on Windows: a link in its place followed to its target first, then the
// checks on what stands there (a folder, a device, a read-only file are left alone), then
// the staged file put in its place with ReplaceFileW.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "platform/files/replace_file.h"
#include "platform/files/staged_file.h"
#include "platform/files/utf16.h"

namespace {

ReplaceOutcome Refuse(const std::string& path, const std::string& reason) {
    ReplaceOutcome outcome;
    outcome.why = path + ": " + reason;
    return outcome;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) {
        return ".";
    }
    // "C:\x" and "\x" keep their root's separator.
    const bool root = slash == 0 || (slash == 2 && path[1] == ':');
    return path.substr(0, root ? slash + 1 : slash);
}

// The system's text for an error, in one line.
std::string Reason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                           FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length > 0 ? Utf8FromUtf16(text) : std::string();
    LocalFree(text);
    while (!message.empty() && (message.back() == ' ' || message.back() == '.')) {
        message.pop_back();
    }
    return message.empty() ? "error " + std::to_string(error) : message;
}

// Makes the folder and those above it; 0 or the error.
DWORD MakeFolders(const std::string& folder) {
    const DWORD attributes = GetFileAttributesW(Utf16FromUtf8(folder).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 0 : ERROR_DIRECTORY;
    }
    const std::string parent = FolderOf(folder);
    if (parent != folder && parent != ".") {
        const DWORD error = MakeFolders(parent);
        if (error != 0) {
            return error;
        }
    }
    if (!CreateDirectoryW(Utf16FromUtf8(folder).c_str(), nullptr) &&
        GetLastError() != ERROR_ALREADY_EXISTS) {
        return GetLastError();
    }
    return 0;
}

// The file a link at path leads to; path itself when it is no link or leads nowhere.
std::string FollowLink(const std::string& path) {
    const std::wstring wide = Utf16FromUtf8(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return path;
    }
    const HANDLE file = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return path;
    }
    wchar_t target[MAX_PATH * 4];
    const DWORD length = GetFinalPathNameByHandleW(file, target, MAX_PATH * 4, 0);
    CloseHandle(file);
    if (length == 0 || length >= MAX_PATH * 4) {
        return path;
    }
    std::wstring result(target, length);
    if (result.compare(0, 4, L"\\\\?\\") == 0) {
        result.erase(0, 4);
    }
    return Utf8FromUtf16(result.c_str());
}

}  // namespace

ReplaceOutcome ReplaceFileAtomically(const std::string& path, const std::string& text) {
    const std::string target = FollowLink(path);
    const std::string folder = FolderOf(target);
    const DWORD folderError = MakeFolders(folder);
    if (folderError != 0) {
        return Refuse(folder, Reason(folderError));
    }
    ReplaceOutcome outcome;
    const std::wstring wide = Utf16FromUtf8(target);
    const HANDLE old = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (old != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION info;
        const bool disk = GetFileType(old) == FILE_TYPE_DISK &&
                          GetFileInformationByHandle(old, &info) &&
                          (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        CloseHandle(old);
        if (!disk) {
            return Refuse(target, "not a regular file");
        }
        // Whoever made it read-only meant it to stay.
        if ((info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
            return Refuse(target, "read-only");
        }
        outcome.otherNamesKeptOld = info.nNumberOfLinks > 1;
    } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
        return Refuse(target, Reason(GetLastError()));
    }
    std::string why;
    StagedFile* file = StageFile(folder, &why);
    if (file == nullptr) {
        return Refuse(folder, why);
    }
    const bool replaced =
        WriteStagedFile(file, reinterpret_cast<const uint8_t*>(text.data()), text.size(), &why) &&
        SyncStagedFile(file, &why) && ReplaceWithStagedFile(file, target, &why);
    CloseStagedFile(file);
    if (!replaced) {
        return Refuse(target, why);
    }
    outcome.replaced = true;
    return outcome;
}
