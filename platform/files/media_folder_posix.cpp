// The places a POSIX system keeps the game's media: the current folder, beside the
// program, the installed tree relative to the program, and the XDG data folders.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/files/media_folder.h"

namespace {

constexpr char kCurrentMedia[] = "./media";
constexpr char kBesideProgram[] = "media";
constexpr char kInstalledMedia[] = "../share/brumbix/media";
constexpr char kDataMedia[] = "brumbix/media";
constexpr char kDefaultDataDirs[] = "/usr/local/share:/usr/share";

std::string NormalJoin(const std::string& folder, const char* name) {
    return (std::filesystem::path(folder) / name).lexically_normal().string();
}

void AddOnce(std::vector<std::string>* folders, const std::string& folder) {
    if (std::find(folders->begin(), folders->end(), folder) == folders->end()) {
        folders->push_back(folder);
    }
}

}  // namespace

std::vector<std::string> ListMediaFolders(const std::string& programFolder, const char* dataDirs) {
    std::vector<std::string> folders = {kCurrentMedia};
    if (!programFolder.empty()) {
        AddOnce(&folders, NormalJoin(programFolder, kBesideProgram));
        AddOnce(&folders, NormalJoin(programFolder, kInstalledMedia));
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
            AddOnce(&folders, NormalJoin(entry, kDataMedia));
        }
        begin = end + 1;
    }
    return folders;
}

std::string GetProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path()) {
        return std::string();
    }
    return program.parent_path().string();
}
