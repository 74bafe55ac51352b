// The headless-run harness: a fresh folder per run, Game started in it with the
// trace option, standard error kept, and the trace read back line by line.
#include "tests/support/game_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/read_file.h"

namespace fs = std::filesystem;

namespace {

// The game looks for its media beside its program and in the data folders too. Each
// run starts a link (or copy) of the built Game in bin/ of the run's own folder, with
// $XDG_DATA_DIRS pointing into that folder, so only the files a test writes are found.
constexpr char kProgramFolder[] = "bin";
constexpr char kDataFolder[] = "data";

std::string PlaceGame(const GameFolder& folder) {
    const fs::path game = fs::path(folder.Path()) / kProgramFolder / "Game";
    std::error_code error;
    if (fs::exists(game, error)) {
        return game.string();
    }
    fs::create_directories(game.parent_path(), error);
    fs::create_hard_link(BRUMBIX_GAME_PATH, game, error);
    if (error) {
        fs::copy_file(BRUMBIX_GAME_PATH, game, error);
    }
    if (error) {
        ADD_FAILURE() << "cannot place Game at " << game << ": " << error.message();
        return std::string();
    }
    return game.string();
}

// "NAME=value" sets NAME, "NAME" alone removes it.
void ApplyEnvironment(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        const size_t equals = entry.find('=');
        if (equals != std::string::npos) {
            setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
        } else {
            unsetenv(entry.c_str());
        }
    }
}

}  // namespace

GameFolder::GameFolder() : folder_("brumbix-run") {
    if (!Path().empty()) {
        fs::create_directories(fs::path(Path()) / "media");
    }
}

void GameFolder::CopyBuiltMedia() {
    const fs::path built = BRUMBIX_MEDIA_DIR;
    std::error_code error;
    if (!fs::is_directory(built, error)) {
        ADD_FAILURE() << "the build made no media folder at " << built;
        return;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
        if (entry.is_regular_file()) {
            fs::copy_file(entry.path(), fs::path(Path()) / "media" / entry.path().filename(),
                          fs::copy_options::overwrite_existing, error);
            if (error) {
                ADD_FAILURE() << "cannot copy " << entry.path() << ": " << error.message();
            }
        }
    }
}

void GameFolder::WriteFile(const std::string& relativePath, const std::string& bytes) {
    folder_.Write(relativePath, bytes);
}

void GameFolder::RemoveFile(const std::string& relativePath) {
    std::error_code ignored;
    fs::remove(folder_.File(relativePath), ignored);
}

std::vector<nlohmann::json> GameRun::Lines(const std::string& type) const {
    std::vector<nlohmann::json> lines;
    for (const nlohmann::json& line : trace) {
        if (line.is_object() && line.value("t", std::string()) == type) {
            lines.push_back(line);
        }
    }
    return lines;
}

bool AddressSpaceCapApplies() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

GameRun RunGame(const GameFolder& folder, const GameLaunch& launch) {
    return GameProcess(folder, launch).Finish();
}

GameProcess::GameProcess(const GameFolder& folder, const GameLaunch& launch)
    : tracePath_(folder.TracePath()), errorPath_(folder.Path() + "/stderr.txt") {
    std::error_code ignored;
    fs::remove(tracePath_, ignored);
    if (access(BRUMBIX_GAME_PATH, X_OK) != 0) {
        ADD_FAILURE() << "Game is not built at " << BRUMBIX_GAME_PATH;
        return;
    }
    const std::string game = PlaceGame(folder);
    if (game.empty()) {
        return;
    }
    std::vector<std::string> args = launch.wrapper;
    args.push_back(game);
    if (launch.headless) {
        args.push_back("--headless");
    }
    if (launch.seed.has_value()) {
        args.insert(args.end(), {"--seed", std::to_string(*launch.seed)});
    }
    if (launch.trace) {
        args.insert(args.end(), {"--trace", tracePath_});
    }
    if (!launch.script.empty()) {
        const std::string scriptPath = folder.Path() + "/input.txt";
        std::ofstream(scriptPath, std::ios::binary | std::ios::trunc) << launch.script;
        args.insert(args.end(), {"--input", scriptPath});
    }
    args.insert(args.end(), launch.args.begin(), launch.args.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const std::string dataDirs = folder.Path() + "/" + kDataFolder;
    const std::string configHome = folder.Path() + "/config";
    const bool cap = launch.capAddressSpace && AddressSpaceCapApplies();

    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed: " << std::strerror(errno);
        return;
    }
    if (child == 0) {
        // Only async-signal-safe work between fork and exec, apart from setenv, which
        // is safe here since the test program runs on one thread.
        if (chdir(folder.Path().c_str()) != 0) {
            _exit(126);
        }
        const int errorFile = open(errorPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (errorFile >= 0) {
            dup2(errorFile, STDERR_FILENO);
            close(errorFile);
        }
        if (cap) {
            const rlimit limit = {kGameAddressSpaceCap, kGameAddressSpaceCap};
            if (setrlimit(RLIMIT_AS, &limit) != 0) {
                _exit(125);
            }
        }
        if (launch.fileSizeLimit > 0) {
            const rlimit limit = {launch.fileSizeLimit, launch.fileSizeLimit};
            signal(SIGXFSZ, SIG_IGN);  // an ignored signal stays ignored across exec
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                _exit(125);
            }
        }
        setenv("XDG_DATA_DIRS", dataDirs.c_str(), 1);
        // The settings file is the folder's own (none unless a test writes one), never
        // the one of whoever runs the tests.
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        ApplyEnvironment(launch.env);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    pid_ = child;
    wrapped_ = !launch.wrapper.empty();
    deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(launch.timeLimitSeconds);
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        Kill();
        waitpid(pid_, nullptr, 0);
    }
}

void GameProcess::Kill() {
    kill(pid_, SIGKILL);
    if (wrapped_) {
        kill(-pid_, SIGKILL);  // GNU timeout and its kin lead a process group of their own
    }
}

bool GameProcess::Poll() {
    if (pid_ <= 0) {
        return false;
    }
    rusage usage{};
    const pid_t done = wait4(pid_, &status_, WNOHANG, &usage);
    if (done == pid_) {
        pid_ = 0;
        peakRssKb_ = usage.ru_maxrss;
        return false;
    }
    if (done < 0 && errno != EINTR) {
        ADD_FAILURE() << "waitpid failed: " << std::strerror(errno);
        pid_ = 0;
        return false;
    }
    if (std::chrono::steady_clock::now() > deadline_) {
        Kill();
        wait4(pid_, &status_, 0, &usage);
        peakRssKb_ = usage.ru_maxrss;
        pid_ = 0;
        ADD_FAILURE() << "Game did not end within the time limit";
        return false;
    }
    return true;
}

bool GameProcess::WaitForState(int state) {
    const std::string wanted = "\"to\":" + std::to_string(state) + ",";
    while (Poll()) {
        // State lines are written at once; other lines may still sit in Game's buffer.
        if (ReadFile(tracePath_).find(wanted) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

bool GameProcess::Signal(int number) {
    return pid_ > 0 && kill(pid_, number) == 0;
}

GameRun GameProcess::Finish() {
    GameRun run;
    while (Poll()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(status_)) {
        run.exitCode = WEXITSTATUS(status_);
    } else if (WIFSIGNALED(status_)) {
        run.exitCode = 128 + WTERMSIG(status_);
    }
    run.peakRssKb = peakRssKb_;

    run.errorText = ReadFile(errorPath_);
    std::istringstream traceText(ReadFile(tracePath_));
    std::string line;
    int lineNumber = 0;
    while (std::getline(traceText, line)) {
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_discarded()) {
            ADD_FAILURE() << "trace line " << lineNumber << " is not JSON: " << line;
            continue;
        }
        run.trace.push_back(std::move(parsed));
    }
    return run;
}

std::string RunShell(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        out += buffer;
    }
    pclose(pipe);
    while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) {
        out.pop_back();
    }
    return out;
}
