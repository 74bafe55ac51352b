// Starting the game: the launcher hands it the level as its only argument and goes on without
// waiting; the game inherits the launcher's current folder, where a media folder of its own
// would win over the installed one.
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "launcher/game_start.h"

std::string FindLauncherFolder() {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return std::string();
    }
    const std::string path(buffer, static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return std::string();
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

namespace {

// The names the game program goes by: Game in the build folder, brumbix when installed.
constexpr const char* kGameNames[] = {"Game", "brumbix"};

std::string JoinPath(const std::string& folder, const char* name) {
    if (folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

// Runs one program without a shell; returns 0 or the errno of the failure.
int SpawnProgram(const std::string& path, const std::vector<std::string>& arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The game gets none of the launcher's open files (the display connection among them).
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::vector<std::string> words = {path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

}  // namespace

std::vector<std::string> ListGamePaths(const std::string& launcherFolder, const char* searchPath) {
    std::vector<std::string> folders;
    if (searchPath != nullptr) {
        const std::string path(searchPath);
        std::size_t begin = 0;
        while (begin <= path.size()) {
            std::size_t end = path.find(':', begin);
            if (end == std::string::npos) {
                end = path.size();
            }
            if (end > begin && path[begin] == '/') {
                folders.push_back(path.substr(begin, end - begin));
            }
            begin = end + 1;
        }
    }
    std::vector<std::string> paths;
    if (!launcherFolder.empty()) {
        for (const char* name : kGameNames) {
            paths.push_back(JoinPath(launcherFolder, name));
        }
    }
    for (const char* name : kGameNames) {
        for (const std::string& folder : folders) {
            paths.push_back(JoinPath(folder, name));
        }
    }
    return paths;
}

GameStart StartGame(const std::vector<std::string>& paths, int level) {
    return StartGame(paths, std::vector<std::string>{std::to_string(level)});
}

GameStart StartGame(const std::vector<std::string>& paths,
                    const std::vector<std::string>& arguments) {
    GameStart result;
    std::string tried;
    for (const std::string& path : paths) {
        const int error = SpawnProgram(path, arguments);
        if (error == 0) {
            result.started = true;
            result.path = path;
            return result;
        }
        tried += "\n" + path + " (" + std::strerror(error) + ")";
    }
    if (tried.empty()) {
        tried = "\n(kein Ort bekannt)";
    }
    result.report = std::string("Das Spiel (") + kGameNames[0] + " oder " + kGameNames[1] +
                    ") konnte nicht gestartet werden.\n\nVersucht:" + tried;
    return result;
}
