// The windowed Game.exe and the console on Windows: --help and --version reach
// redirected standard handles (a file, as a script's "> out.txt" makes them) with the
// bytes Linux writes, and go nowhere without harm when the program has none at all, as
// when it is started from the desktop.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "tests/shell/shell_fixtures.h"

namespace {

std::wstring Wide(const std::string& utf8) {
    std::wstring wide(utf8.size() + 1, L'\0');
    wide.resize(
        MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &wide[0], static_cast<int>(wide.size())) -
        1);
    return wide;
}

// A file handle the started program inherits as a standard stream.
HANDLE InheritedFile(const std::string& path) {
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    return CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Starts Game.exe with args in folder, its output and errors to the files (none when
// empty: the program gets no standard handles at all), and waits for its exit code.
int RunGameExe(const std::string& folder, const std::string& args, const std::string& out,
               const std::string& err) {
    std::wstring commandLine = L"\"" + Wide(BRUMBIX_GAME_PATH) + L"\" " + Wide(args);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = out.empty() ? nullptr : InheritedFile(out);
    startup.hStdError = err.empty() ? nullptr : InheritedFile(err);
    PROCESS_INFORMATION started = {};
    // DETACHED_PROCESS: no console of the test's to find either.
    const BOOL ok =
        CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
                       Wide(folder).c_str(), &startup, &started);
    for (HANDLE handle : {startup.hStdOutput, startup.hStdError}) {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }
    if (!ok) {
        ADD_FAILURE() << "CreateProcess failed: error " << GetLastError();
        return -1;
    }
    WaitForSingleObject(started.hProcess, 60000);
    DWORD code = 0;
    GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hProcess);
    CloseHandle(started.hThread);
    return static_cast<int>(code);
}

TEST(ConsoleWindowsRun, HelpAndVersionReachRedirectedHandles) {
    const struct {
        const char* args;
        std::string output;  // how standard output begins
    } cases[] = {
        {"--help", "usage: Game [options] [level]\n"},
        {"3 --help --window", "usage: Game [options] [level]\n"},
        {"--version", "brumbix " BRUMBIX_VERSION "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        GameFolder folder;
        const std::string out = folder.Path() + "/out.txt";
        const std::string err = folder.Path() + "/err.txt";
        EXPECT_EQ(RunGameExe(folder.Path(), std::string(c.args) + " --trace trace.jsonl", out, err),
                  0);
        const std::string printed = ReadFile(out);
        EXPECT_EQ(printed.substr(0, c.output.size()), c.output) << printed;
        EXPECT_EQ(ReadFile(err), "");
        EXPECT_FALSE(std::filesystem::exists(folder.TracePath()));
    }
}

TEST(ConsoleWindowsRun, WithoutStandardHandlesNothingBreaks) {
    GameFolder folder;
    folder.CopyBuiltMedia();
    EXPECT_EQ(RunGameExe(folder.Path(), "--version", "", ""), 0);
    // A headless run whose messages (the update limit) go nowhere still ends as ever,
    // with its trace whole.
    EXPECT_EQ(RunGameExe(folder.Path(), "--headless --max-updates 20 --trace trace.jsonl", "", ""),
              3);
    const std::string trace = ReadFile(folder.TracePath());
    EXPECT_NE(trace.find("{\"t\":\"exit\",\"update\":20,\"code\":3}"), std::string::npos) << trace;
}

}  // namespace
