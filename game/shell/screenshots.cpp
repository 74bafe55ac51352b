// Screenshots: the folder from the setting or the user's pictures folder, the first
// free file name, and the PNG written by the same writer as --shot.
#include "game/shell/screenshots.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/shell/shell.h"
#include "game/shell/trace.h"
#include "platform/files/paths.h"
#include "platform/files/program_name.h"
#include "platform/files/staged_file.h"
#include "platform/files/user_folders.h"

namespace {

constexpr int kHighestNumber = 9999;

std::string g_ScreenshotFolder;  // the setting; empty: the pictures folder

// Publishes the finished picture under the first brumbix-NNNN.png of the folder that
// nothing has: a name another game claimed a moment earlier is passed over, never
// replaced, and a failure claims no name. *path is the name given, or the one that failed.
bool ClaimFirstFreeName(StagedFile* picture, const std::string& folder, std::string* path,
                        std::string* why) {
    for (int number = 1; number <= kHighestNumber; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "brumbix-%04d.png", number);
        *path = JoinPath(folder, name);
        switch (PublishStagedFile(picture, *path, why)) {
            case PublishResult::kPublished:
                return true;
            case PublishResult::kFailed:
                return false;
            case PublishResult::kNameTaken:
                break;
        }
    }
    *path = folder;
    *why = "every name up to brumbix-9999.png is taken";
    return false;
}

// The picture is written whole before it gets a name, so a full disk leaves nothing.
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
    std::vector<uint8_t> png;
    if (!g_Screen->GetBack()->Encode(PictureKind::kPng, &png, why)) {
        return false;
    }
    StagedFile* picture = StageFile(folder, why);
    if (picture == nullptr) {
        return false;
    }
    const bool saved = WriteStagedFile(picture, png.data(), png.size(), why) &&
                       ClaimFirstFreeName(picture, folder, path, why);
    CloseStagedFile(picture);
    return saved;
}

}  // namespace

// Kept as typed; the "~/" is expanded each time ScreenshotFolder is called.
void SetScreenshotFolder(const std::string& folder) {
    g_ScreenshotFolder = folder;
}

std::string ScreenshotFolder() {
    if (g_ScreenshotFolder.empty()) {
        return GetPicturesFolder();
    }
    const std::string home = GetHomeFolder();
    // "~" and "~/..." as a shell reads them; "~name" is left alone.
    if (g_ScreenshotFolder == "~" && !home.empty()) {
        return home;
    }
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
