// The player's folders on Windows: %APPDATA%\Brumbix for the settings, the Pictures
// known folder's Brumbix for screenshots, the profile folder as the home.
// windows.h first: the headers after it build on its types.
// clang-format off
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on

#include <string>

#include "platform/files/paths.h"
#include "platform/files/user_folders.h"
#include "platform/files/utf16.h"

namespace {

constexpr char kGameFolder[] = "Brumbix";

// The known folder's path; made when it does not exist yet (a new profile may lack
// Pictures). Empty when the system has none.
std::string KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path))) {
        folder = Utf8FromUtf16(path);
    }
    CoTaskMemFree(path);
    return folder;
}

// An environment variable as UTF-8; empty when unset.
std::string Variable(const wchar_t* name) {
    const DWORD length = GetEnvironmentVariableW(name, nullptr, 0);
    if (length == 0) {
        return std::string();
    }
    std::wstring value(length, L'\0');
    const DWORD got = GetEnvironmentVariableW(name, &value[0], length);
    value.resize(got < length ? got : 0);
    return Utf8FromUtf16(value.c_str());
}

}  // namespace

std::string GetHomeFolder() {
    return KnownFolder(FOLDERID_Profile);
}

std::string GetConfigFolder() {
    // %APPDATA% first, as the settings' place is named to players (and so that a
    // portable copy or a test can move it); the roaming known folder otherwise.
    std::string appData = Variable(L"APPDATA");
    if (appData.empty()) {
        appData = KnownFolder(FOLDERID_RoamingAppData);
    }
    return appData.empty() ? std::string() : JoinPath(appData, kGameFolder);
}

std::string GetPicturesFolder() {
    const std::string pictures = KnownFolder(FOLDERID_Pictures);
    return pictures.empty() ? std::string() : JoinPath(pictures, kGameFolder);
}
