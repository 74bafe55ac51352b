// The harness's game process on Linux: fork and exec in the run's folder, waited for
// with its resource usage.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "tests/support/game_run.h"

const char kRunSettingsFile[] = "config/brumbix/brumbix.cfg";

namespace {

// The game looks for its media in the data folders too: $XDG_DATA_DIRS points into the
// run's own folder, so only the files a test writes are found.
constexpr char kDataFolder[] = "data";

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

// The exit code as a shell gives it: 128 + the signal's number for a killed run.
int ExitCode(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

// Kills the game, and with a wrapper its whole process group: GNU timeout and its kin
// lead a process group of their own.
void KillProcess(pid_t pid, bool wrapped) {
    kill(pid, SIGKILL);
    if (wrapped) {
        kill(-pid, SIGKILL);
    }
}

}  // namespace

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

void GameProcess::Start(const std::vector<std::string>& args, const std::string& folder,
                        const GameLaunch& launch) {
    std::vector<std::string> argStorage = args;
    std::vector<char*> argv;
    for (std::string& arg : argStorage) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const std::string dataDirs = folder + "/" + kDataFolder;
    const std::string configHome = folder + "/config";
    const bool cap = launch.capAddressSpace && AddressSpaceCapApplies();

    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed: " << std::strerror(errno);
        return;
    }
    if (child == 0) {
        // Only async-signal-safe work between fork and exec, apart from setenv, which
        // is safe here since the test program runs on one thread.
        if (chdir(folder.c_str()) != 0) {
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
}

void GameProcess::Kill() {
    KillProcess(pid_, wrapped_);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
}

bool GameProcess::Poll() {
    if (pid_ <= 0) {
        return false;
    }
    rusage usage{};
    int status = 0;
    const pid_t done = wait4(pid_, &status, WNOHANG, &usage);
    if (done == pid_) {
        pid_ = 0;
        exitCode_ = ExitCode(status);
        peakRssKb_ = usage.ru_maxrss;
        return false;
    }
    if (done < 0 && errno != EINTR) {
        ADD_FAILURE() << "waitpid failed: " << std::strerror(errno);
        pid_ = 0;
        return false;
    }
    if (std::chrono::steady_clock::now() > deadline_) {
        KillProcess(pid_, wrapped_);
        wait4(pid_, &status, 0, &usage);
        exitCode_ = ExitCode(status);
        peakRssKb_ = usage.ru_maxrss;
        pid_ = 0;
        ADD_FAILURE() << "Game did not end within the time limit";
        return false;
    }
    return true;
}

bool GameProcess::Signal(int number) {
    return pid_ > 0 && kill(pid_, number) == 0;
}
