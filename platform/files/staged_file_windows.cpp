// Staged files on Windows: a hidden file of the folder under a name new to this process
// (CREATE_NEW), written and closed, then moved to its name: MoveFileExW without
// MOVEFILE_REPLACE_EXISTING fails on a name that exists, so a name is claimed in one
// step, never by a look first; ReplaceFileW puts a file in place of the old one and keeps
// the old one's attributes and security.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "platform/files/staged_file.h"
#include "platform/files/utf16.h"

struct StagedFile {
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::wstring temporary;
    bool published = false;
};

namespace {

// How many hidden names are tried before the folder is given up on.
constexpr int kTemporaryNameTries = 100;

// The system's own text for the error, in one line.
bool Fail(std::string* why, DWORD error) {
    if (why != nullptr) {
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
        *why = message.empty() ? "error " + std::to_string(error) : message;
    }
    return false;
}

std::wstring HiddenName(const std::wstring& folder) {
    static unsigned counter = 0;
    wchar_t name[64];
    swprintf(name, 64, L"\\.brumbix-%lu-%u.tmp", GetCurrentProcessId(), counter++);
    return folder + name;
}

// Closes the file before it is moved: a file open for writing cannot be renamed.
bool CloseHandleOf(StagedFile* file, std::string* why) {
    if (file->handle == INVALID_HANDLE_VALUE) {
        return true;
    }
    const BOOL closed = CloseHandle(file->handle);
    file->handle = INVALID_HANDLE_VALUE;
    return closed || Fail(why, GetLastError());
}

}  // namespace

StagedFile* StageFile(const std::string& folder, std::string* why) {
    const std::wstring wideFolder = Utf16FromUtf8(folder.empty() ? std::string(".") : folder);
    StagedFile* file = new StagedFile;
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < kTemporaryNameTries && error == ERROR_FILE_EXISTS; ++attempt) {
        file->temporary = HiddenName(wideFolder);
        file->handle = CreateFileW(file->temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_HIDDEN, nullptr);
        error = file->handle == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    }
    if (error != ERROR_SUCCESS) {
        delete file;
        Fail(why, error);
        return nullptr;
    }
    return file;
}

bool WriteStagedFile(StagedFile* file, const uint8_t* bytes, size_t size, std::string* why) {
    size_t done = 0;
    while (done < size) {
        const DWORD chunk = size - done > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size - done);
        DWORD wrote = 0;
        if (!WriteFile(file->handle, bytes + done, chunk, &wrote, nullptr)) {
            return Fail(why, GetLastError());
        }
        if (wrote == 0) {
            return Fail(why, ERROR_WRITE_FAULT);
        }
        done += wrote;
    }
    return true;
}

bool SyncStagedFile(StagedFile* file, std::string* why) {
    return FlushFileBuffers(file->handle) || Fail(why, GetLastError());
}

PublishResult PublishStagedFile(StagedFile* file, const std::string& path, std::string* why) {
    if (!CloseHandleOf(file, why)) {
        return PublishResult::kFailed;
    }
    const std::wstring name = Utf16FromUtf8(path);
    if (!MoveFileExW(file->temporary.c_str(), name.c_str(), 0)) {
        const DWORD error = GetLastError();
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
            return PublishResult::kNameTaken;
        }
        Fail(why, error);
        return PublishResult::kFailed;
    }
    // The name is the file's now: it is seen as any other.
    SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
    file->published = true;
    return PublishResult::kPublished;
}

bool ReplaceWithStagedFile(StagedFile* file, const std::string& path, std::string* why) {
    if (!CloseHandleOf(file, why)) {
        return false;
    }
    const std::wstring name = Utf16FromUtf8(path);
    const DWORD old = GetFileAttributesW(name.c_str());
    // The old file's attributes and security go to the new one; a link in its place (a
    // reparse point) is replaced as a name, as is a file ReplaceFileW cannot take.
    const bool moved = old != INVALID_FILE_ATTRIBUTES &&
                       (old & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
                       ReplaceFileW(name.c_str(), file->temporary.c_str(), nullptr,
                                    REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
    if (!moved && !MoveFileExW(file->temporary.c_str(), name.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return Fail(why, GetLastError());
    }
    if (old == INVALID_FILE_ATTRIBUTES) {
        SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    file->published = true;
    return true;
}

void CloseStagedFile(StagedFile* file) {
    if (file == nullptr) {
        return;
    }
    if (file->handle != INVALID_HANDLE_VALUE) {
        CloseHandle(file->handle);
    }
    if (!file->published && !file->temporary.empty()) {
        DeleteFileW(file->temporary.c_str());
    }
    delete file;
}
