// The mapping from the game's "media/x" names to the media folder in use, and the
// lookup that picks that folder at start-up from the system's own list of places
// (media_folder_posix.cpp).
#include "platform/files/media_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files/paths.h"
#include "platform/files/program_name.h"

namespace {

// Keeps one folder name that path lookups share. ChooseMediaFolder lists the candidates, has
// FindMediaFolder test them in order and stores the result; MediaPath then puts it in place of the
// prefix. While no folder is stored, names pass through unchanged, so the choice has to come
// before files are opened.
constexpr char kMediaPrefix[] = "media/";
// sizeof counts the closing zero, so 7 - 1 = 6 characters are compared and skipped.
constexpr size_t kMediaPrefixLength = sizeof kMediaPrefix - 1;

std::string g_folder;

}  // namespace

void SetMediaFolder(const std::string& folder) {
    g_folder = folder;
}

std::string MediaPath(const char* fileName) {
    if (fileName == nullptr) {
        return std::string();
    }
    if (g_folder.empty() || std::strncmp(fileName, kMediaPrefix, kMediaPrefixLength) != 0) {
        return fileName;
    }
    std::string path = g_folder;
    // An empty folder has already returned above, so back() is valid here; "/a" and "/a/" both
    // turn "media/x" into "/a/x".
    if (path.back() != '/') {
        path += '/';
    }
    path += fileName + kMediaPrefixLength;
    return path;
}

std::string FindMediaFolder(const std::vector<std::string>& folders,
                            const std::vector<const char*>& fileNames) {
    for (const std::string& folder : folders) {
        // With no file names all_of is true, so the first folder listed wins.
        const bool holdsAll =
            std::all_of(fileNames.begin(), fileNames.end(), [&folder](const char* name) {
                const char* file = std::strncmp(name, kMediaPrefix, kMediaPrefixLength) == 0
                                       ? name + kMediaPrefixLength
                                       : name;
                return IsRegularFile(folder + "/" + file);
            });
        if (holdsAll) {
            return folder;
        }
    }
    return std::string();
}

bool ChooseMediaFolder(const std::vector<const char*>& fileNames) {
    const std::vector<std::string> folders =
        ListMediaFolders(GetProgramFolder(), std::getenv("XDG_DATA_DIRS"));
    const std::string found = FindMediaFolder(folders, fileNames);
    // Stored even when empty: a failed search clears any earlier folder, and MediaPath then
    // returns names as given.
    SetMediaFolder(found);
    if (!found.empty()) {
        return true;
    }
    std::string names;
    for (const char* name : fileNames) {
        names += names.empty() ? name : std::string(", ") + name;
    }
    std::fprintf(stderr, "%s: no media folder holds %s; looked in:\n", ProgramName(),
                 names.c_str());
    for (const std::string& folder : folders) {
        std::fprintf(stderr, "  %s\n", folder.c_str());
    }
    std::fflush(stderr);
    return false;
}
