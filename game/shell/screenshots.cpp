// Screenshots: the folder from the setting or the user's pictures folder, the first
// free file name, and the PNG written by the same writer as --shot.
#include "game/shell/screenshots.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "game/shell/shell.h"
#include "game/shell/trace.h"

namespace fs = std::filesystem;

namespace {

constexpr int kHighestNumber = 9999;
constexpr char kPicturesKey[] = "XDG_PICTURES_DIR=";
constexpr size_t kPicturesKeySize = sizeof kPicturesKey - 1;

std::string g_ScreenshotFolder;  // the setting; empty: the pictures folder

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

std::string ConfigFolder(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative value is invalid and ignored, as everywhere in the XDG base folders.
    if (config != nullptr && config[0] == '/') {
        return config;
    }
    return home + "/.config";
}

std::string ReadSmallFile(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) > 64 * 1024) {
        return "";
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first brumbix-NNNN.png of the folder that does not exist yet; empty when all
// are taken.
std::string FirstFreeName(const std::string& folder) {
    for (int number = 1; number <= kHighestNumber; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "brumbix-%04d.png", number);
        const std::string path = folder + "/" + name;
        std::error_code error;
        if (!fs::exists(fs::symlink_status(path, error))) {
            return path;
        }
    }
    return "";
}

bool SaveScreenshot(std::string* path, std::string* why) {
    const std::string folder = ScreenshotFolder();
    *path = folder;
    if (folder.empty()) {
        *why = "no home folder";
        return false;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        *why = error.message();
        return false;
    }
    if (!fs::is_directory(folder, error)) {
        *why = "not a folder";
        return false;
    }
    *path = FirstFreeName(folder);
    if (path->empty()) {
        *path = folder;
        *why = "every name up to brumbix-9999.png is taken";
        return false;
    }
    return g_Screen->GetBack()->Save(path->c_str(), why);
}

}  // namespace

void SetScreenshotFolder(const std::string& folder) {
    g_ScreenshotFolder = folder;
}

std::string PicturesFolderFromUserDirs(const std::string& text, const std::string& home) {
    std::istringstream lines(text);
    std::string found;
    for (std::string line; std::getline(lines, line);) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos ||
            line.compare(start, kPicturesKeySize, kPicturesKey) != 0) {
            continue;
        }
        std::string value = line.substr(start + kPicturesKeySize);
        const size_t end = value.find_last_not_of(" \t\r");
        value.erase(end == std::string::npos ? 0 : end + 1);
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
            continue;
        }
        value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
            found = home + value.substr(5);
        } else if (!value.empty() && value[0] == '/') {
            found = value;
        }
        // A later line wins, as in the shell the file is written for.
    }
    while (found.size() > 1 && found.back() == '/') {
        found.pop_back();
    }
    return found;
}

std::string ScreenshotFolder() {
    const std::string home = HomeFolder();
    if (!g_ScreenshotFolder.empty()) {
        // "~" and "~/..." as a shell reads them; "~name" is left alone.
        const bool tilde = g_ScreenshotFolder == "~" || g_ScreenshotFolder.compare(0, 2, "~/") == 0;
        if (tilde && !home.empty()) {
            return home + g_ScreenshotFolder.substr(1);
        }
        return g_ScreenshotFolder;
    }
    if (home.empty()) {
        return "";
    }
    const std::string pictures =
        PicturesFolderFromUserDirs(ReadSmallFile(ConfigFolder(home) + "/user-dirs.dirs"), home);
    return (pictures.empty() ? home + "/Pictures" : pictures) + "/Brumbix";
}

void TakeScreenshotOnKey() {
    if (g_Screen == nullptr || g_Input.GetKeyState(kKeyScreenshot) != kStatePressed) {
        return;
    }
    std::string path;
    std::string why;
    if (SaveScreenshot(&path, &why)) {
        std::fprintf(stderr, "Game: screenshot saved as %s\n", path.c_str());
        TraceScreenshot(path.c_str(), nullptr);
    } else {
        std::fprintf(stderr, "Game: cannot save the screenshot %s: %s\n", path.c_str(),
                     why.c_str());
        TraceScreenshot(nullptr, (path + ": " + why).c_str());
    }
}
