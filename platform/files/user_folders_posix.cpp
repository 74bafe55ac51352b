// The player's folders on a POSIX desktop: $HOME (or the password database), the XDG
// configuration folder, and the pictures folder xdg-user-dirs records.
#include <pwd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/files/outside_file.h"
#include "platform/files/user_folders.h"

namespace {

constexpr char kPicturesKey[] = "XDG_PICTURES_DIR=";
constexpr size_t kPicturesKeySize = sizeof kPicturesKey - 1;
constexpr uint64_t kUserDirsMaxBytes = 64 * 1024;

// $XDG_CONFIG_HOME, else home/.config; empty without either.
std::string ConfigHome(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative value is invalid and ignored, as everywhere in the XDG base folders.
    if (config != nullptr && config[0] == '/') {
        return config;
    }
    return home.empty() ? std::string() : home + "/.config";
}

std::string ReadSmallFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadOutsideFile(path.c_str(), kUserDirsMaxBytes, &bytes, &why)) {
        return "";
    }
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::string GetHomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

std::string GetConfigFolder() {
    // Only $HOME, not the password database: a run with neither variable reads no
    // settings of anyone's.
    const char* home = std::getenv("HOME");
    const std::string config = ConfigHome(home != nullptr ? home : "");
    return config.empty() ? std::string() : config + "/brumbix";
}

std::string GetPicturesFolder() {
    const std::string home = GetHomeFolder();
    if (home.empty()) {
        return "";
    }
    const std::string pictures =
        PicturesFolderFromUserDirs(ReadSmallFile(ConfigHome(home) + "/user-dirs.dirs"), home);
    return (pictures.empty() ? home + "/Pictures" : pictures) + "/Brumbix";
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
