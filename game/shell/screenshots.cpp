// Screenshots: the folder from the setting or the user's pictures folder, the first
// free file name, and the PNG written by the same writer as --shot.
#include "game/shell/screenshots.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "game/shell/shell.h"
#include "game/shell/trace.h"
#include "platform/files/program_name.h"
#include "settings/pictures_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kHighestNumber = 9999;

std::string g_ScreenshotFolder;  // the setting; empty: the pictures folder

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

std::string ScreenshotFolder() {
    if (g_ScreenshotFolder.empty()) {
        return DefaultScreenshotFolder();
    }
    const std::string home = HomeFolder();
    if (g_ScreenshotFolder.compare(0, 2, "~/") == 0 && !home.empty()) {
        return home + g_ScreenshotFolder.substr(1);
    }
    return g_ScreenshotFolder;
}

void TakeScreenshotOnKey() {
    if (g_Screen == nullptr || g_Input.GetKeyState(kKeyScreenshot) != kStatePressed) {
        return;
    }
    std::string path;
    std::string why;
    if (SaveScreenshot(&path, &why)) {
        std::fprintf(stderr, "%s: screenshot saved as %s\n", ProgramName(), path.c_str());
        TraceScreenshot(path.c_str(), nullptr);
    } else {
        std::fprintf(stderr, "%s: cannot save the screenshot %s: %s\n", ProgramName(), path.c_str(),
                     why.c_str());
        TraceScreenshot(nullptr, (path + ": " + why).c_str());
    }
}
