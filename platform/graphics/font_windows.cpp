// Font files on Windows: a family installed in the Windows fonts folder (or the
// player's own, as the registry's Fonts keys list them), else from the free fonts the
// game ships in media\fonts, the very files fontconfig picks on Debian, so that where
// Windows lacks a family the text looks as it does on Linux.
// windows.h first: the headers after it build on its types.
// clang-format off
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on

#include <cstring>
#include <string>
#include <vector>

#include "platform/files/media_folder.h"
#include "platform/files/paths.h"
#include "platform/files/utf16.h"
#include "platform/graphics/graphics_os.h"

namespace {

// The faces tried after the one asked for, nearest in look first.
struct Alias {
    const char* family;
    const char* replacement;
};
constexpr Alias kAliases[] = {
    {"Comic Sans MS", "Comic Neue"},
    {"System", "DejaVu Sans"},
};
constexpr const char* kLastResort[] = {"DejaVu Sans", "Arial"};

// The fonts in media\fonts, by family.
struct ShippedFont {
    const char* family;
    const char* regular;
    const char* bold;
};
constexpr ShippedFont kShippedFonts[] = {
    {"Comic Neue", "media/fonts/ComicNeue-Regular.otf", "media/fonts/ComicNeue-Bold.otf"},
    {"DejaVu Sans", "media/fonts/DejaVuSans.ttf", "media/fonts/DejaVuSans-Bold.ttf"},
};

constexpr wchar_t kFontsKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
// How the Fonts key names a face: "Comic Sans MS Bold (TrueType)".
constexpr const char* kFontKinds[] = {" (TrueType)", " (OpenType)"};

// A folder's path as Windows gives it (the Windows folder, a known folder); empty when
// it has none.
std::string WindowsFolder() {
    wchar_t windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? std::string() : Utf8FromUtf16(windows);
}

std::string LocalAppDataFolder() {
    PWSTR path = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path))) {
        folder = Utf8FromUtf16(path);
    }
    CoTaskMemFree(path);
    return folder;
}

bool StartsWithFolder(const std::string& path, const std::string& folder) {
    return !folder.empty() && path.size() > folder.size() + 1 &&
           _strnicmp(path.c_str(), folder.c_str(), folder.size()) == 0 &&
           (path[folder.size()] == '\\' || path[folder.size()] == '/');
}

// The file the key names for the face, made a full path; empty when it names none or
// one outside the fonts folders. The machine's entries name files of the Windows fonts
// folder, the player's those of their own fonts folder; Wine lists the host's fonts
// there too (Z:\usr\share\fonts\...), which are left out, so that the game's pictures
// never depend on what else is installed.
std::string RegisteredFile(HKEY root, const std::string& face) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, kFontsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return std::string();
    }
    std::string file;
    for (const char* kind : kFontKinds) {
        wchar_t value[MAX_PATH];
        DWORD size = sizeof value;
        DWORD type = 0;
        if (RegQueryValueExW(key, Utf16FromUtf8(face + kind).c_str(), nullptr, &type,
                             reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS &&
            (type == REG_SZ || type == REG_EXPAND_SZ) && size >= sizeof(wchar_t)) {
            value[size / sizeof(wchar_t) - 1] = L'\0';
            file = Utf8FromUtf16(value);
            break;
        }
    }
    RegCloseKey(key);
    const std::string machineFonts = WindowsFolder() + "\\Fonts";
    if (!file.empty() && file.find_first_of("\\/") == std::string::npos) {
        file = machineFonts + "\\" + file;
    }
    const bool inFontsFolder =
        StartsWithFolder(file, machineFonts) ||
        StartsWithFolder(file, LocalAppDataFolder() + "\\Microsoft\\Windows\\Fonts");
    return inFontsFolder && IsRegularFile(file) ? file : std::string();
}

std::string InstalledFile(const std::string& face) {
    std::string file = RegisteredFile(HKEY_CURRENT_USER, face);
    return file.empty() ? RegisteredFile(HKEY_LOCAL_MACHINE, face) : file;
}

// A family's files in its two weights; either may be missing.
struct FaceFiles {
    std::string regular;
    std::string bold;
};

// A shipped font's file: in the media folder in use, else in the one beside the
// program (a modder's own media folder need not carry the fonts).
std::string ShippedFile(const char* name) {
    const std::string inUse = MediaPath(name);
    if (IsRegularFile(inUse)) {
        return inUse;
    }
    const std::string program = GetProgramFolder();
    const std::string beside =
        program.empty() ? std::string() : program + "\\" + name;  // name is "media/..."
    return !beside.empty() && IsRegularFile(beside) ? beside : std::string();
}

FaceFiles ShippedFiles(const char* family) {
    for (const ShippedFont& shipped : kShippedFonts) {
        if (_stricmp(shipped.family, family) == 0) {
            return FaceFiles{ShippedFile(shipped.regular), ShippedFile(shipped.bold)};
        }
    }
    return FaceFiles();
}

// The family's file in the weight asked, else in its other weight; *isBold says which.
// A family Windows has wins over the one the game ships.
std::string FindFace(const char* family, bool bold, bool* isBold) {
    FaceFiles files{InstalledFile(family), InstalledFile(std::string(family) + " Bold")};
    if (files.regular.empty()) {
        files.regular = InstalledFile(std::string(family) + " Regular");
    }
    if (files.regular.empty() && files.bold.empty()) {
        files = ShippedFiles(family);
    }
    const bool takeBold = !files.bold.empty() && (bold || files.regular.empty());
    *isBold = takeBold;
    return takeBold ? files.bold : files.regular;
}

}  // namespace

std::string FindFontFile(const char* family, bool bold, bool* isBold) {
    std::vector<const char*> names;
    if (family != nullptr && family[0] != 0) {
        names.push_back(family);
        for (const Alias& alias : kAliases) {
            if (_stricmp(alias.family, family) == 0) {
                names.push_back(alias.replacement);
            }
        }
    }
    for (const char* name : kLastResort) {
        names.push_back(name);
    }
    for (const char* name : names) {
        std::string file = FindFace(name, bold, isBold);
        if (!file.empty()) {
            return file;
        }
    }
    return std::string();
}
