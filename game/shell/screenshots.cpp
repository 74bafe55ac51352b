// Screenshots: the folder from the setting or the user's pictures folder, the first
// free file name, and the PNG written by the same writer as --shot.
#include "game/shell/screenshots.h"

#include <cstdio>

#include "game/shell/shell.h"
#include "game/shell/trace.h"
#include "platform/files/paths.h"
#include "platform/files/program_name.h"
#include "platform/files/user_folders.h"

namespace {

constexpr int kHighestNumber = 9999;

std::string g_ScreenshotFolder;  // the setting; empty: the pictures folder

// The first brumbix-NNNN.png of the folder that does not exist yet; empty when all
// are taken.
std::string FirstFreeName(const std::string& folder) {
    for (int number = 1; number <= kHighestNumber; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "brumbix-%04d.png", number);
        const std::string path = JoinPath(folder, name);
        if (!PathTaken(path)) {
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
    if (!MakeFolders(folder, why)) {
        return false;
    }
    if (!IsFolder(folder)) {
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
        return GetPicturesFolder();
    }
    const std::string home = GetHomeFolder();
    if (g_ScreenshotFolder.compare(0, 2, "~/") == 0 && !home.empty()) {
        return JoinPath(home, g_ScreenshotFolder.substr(2));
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
