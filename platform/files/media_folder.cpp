// The mapping from the game's "media/x" names to the media folder in use, and the
// lookup that picks that folder at start-up.
#include "platform/files/media_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/files/program_name.h"

namespace {

constexpr char kMediaPrefix[] = "media/";
constexpr size_t kMediaPrefixLength = sizeof kMediaPrefix - 1;
constexpr char kCurrentMedia[] = "./media";
constexpr char kBesideProgram[] = "media";
constexpr char kInstalledMedia[] = "../share/brumbix/media";
constexpr char kDataMedia[] = "brumbix/media";
constexpr char kDefaultDataDirs[] = "/usr/local/share:/usr/share";

std::string g_folder;

std::string JoinPath(const std::string& folder, const char* name) {
    return (std::filesystem::path(folder) / name).lexically_normal().string();
}

void AddOnce(std::vector<std::string>* folders, const std::string& folder) {
    if (std::find(folders->begin(), folders->end(), folder) == folders->end()) {
        folders->push_back(folder);
    }
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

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
    if (path.back() != '/') {
        path += '/';
    }
    path += fileName + kMediaPrefixLength;
    return path;
}

std::vector<std::string> ListMediaFolders(const std::string& programFolder, const char* dataDirs) {
    std::vector<std::string> folders = {kCurrentMedia};
    if (!programFolder.empty()) {
        AddOnce(&folders, JoinPath(programFolder, kBesideProgram));
        AddOnce(&folders, JoinPath(programFolder, kInstalledMedia));
    }
    // Relative entries would search below the current folder, which only the first
    // place may do; the data-folder rules allow absolute entries only.
    const std::string dirs =
        dataDirs != nullptr && dataDirs[0] != '\0' ? dataDirs : kDefaultDataDirs;
    size_t begin = 0;
    while (begin <= dirs.size()) {
        size_t end = dirs.find(':', begin);
        if (end == std::string::npos) {
            end = dirs.size();
        }
        const std::string entry = dirs.substr(begin, end - begin);
        if (!entry.empty() && entry[0] == '/') {
            AddOnce(&folders, JoinPath(entry, kDataMedia));
        }
        begin = end + 1;
    }
    return folders;
}

std::string FindMediaFolder(const std::vector<std::string>& folders,
                            const std::vector<const char*>& fileNames) {
    for (const std::string& folder : folders) {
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

std::string GetProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path()) {
        return std::string();
    }
    return program.parent_path().string();
}

bool ChooseMediaFolder(const std::vector<const char*>& fileNames) {
    const std::vector<std::string> folders =
        ListMediaFolders(GetProgramFolder(), std::getenv("XDG_DATA_DIRS"));
    const std::string found = FindMediaFolder(folders, fileNames);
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
