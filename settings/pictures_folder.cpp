// The user's pictures folder from user-dirs.dirs, as xdg-user-dirs writes it.
#include "settings/pictures_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Builds the screenshot folder's path from the home folder, the text of user-dirs.dirs and the
// pictures entry in that text. A step that finds nothing hands on an empty string, so a missing
// file and a file without a usable entry end in the same fallback under the home folder. Only a
// missing home folder leaves the final result empty.
constexpr char kPicturesKey[] = "XDG_PICTURES_DIR=";
// Leaves out the terminating zero, which no line of the file would match.
constexpr size_t kPicturesKeySize = sizeof kPicturesKey - 1;
constexpr uintmax_t kUserDirsMaxBytes = 64 * 1024;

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
    // A folder or a pipe stops at the first test and is never opened. If file_size fails, it
    // returns the largest uintmax_t, which is over the limit too.
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) > kUserDirsMaxBytes) {
        return "";
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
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
        // The size test keeps a lone quote from passing as both the opening and the closing one.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
            continue;
        }
        value = value.substr(1, value.size() - 2);
        // With home /home/u, $HOME/Pics gives /home/u/Pics. $HOMEWORK/Pics fails the test of the
        // sixth character and leaves found as it was.
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
            found = home + value.substr(5);
        } else if (!value.empty() && value[0] == '/') {
            found = value;
        }
        // A later line wins, as in the shell the file is written for.
    }
    // The caller appends its own slash: /a// becomes /a, while a single / stays.
    while (found.size() > 1 && found.back() == '/') {
        found.pop_back();
    }
    return found;
}

std::string DefaultScreenshotFolder() {
    const std::string home = HomeFolder();
    if (home.empty()) {
        return "";
    }
    const std::string pictures =
        PicturesFolderFromUserDirs(ReadSmallFile(ConfigFolder(home) + "/user-dirs.dirs"), home);
    return (pictures.empty() ? home + "/Pictures" : pictures) + "/Brumbix";
}
