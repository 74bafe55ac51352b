// The places Windows keeps the game's media: media\ in the current folder, then
// media\ beside Game.exe (the folder a zip or an installer unpacks).
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <vector>

#include "platform/files/media_folder.h"
#include "platform/files/utf16.h"

namespace {

constexpr char kCurrentMedia[] = ".\\media";
constexpr char kBesideProgram[] = "\\media";

}  // namespace

std::vector<std::string> ListMediaFolders(const std::string& programFolder,
                                          const char* /*dataDirs*/) {
    std::vector<std::string> folders = {kCurrentMedia};
    if (!programFolder.empty()) {
        folders.push_back(programFolder + kBesideProgram);
    }
    return folders;
}

std::string GetProgramFolder() {
    // A long path may not fit the first buffer; each try doubles it.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0) {
            return std::string();
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) {
        return std::string();
    }
    return Utf8FromUtf16(path.substr(0, slash).c_str());
}
