// The harness's game process on Windows: CreateProcessW in the run's folder with an
// environment of its own, waited for with its peak working set.
#include <windows.h>

// After windows.h, which psapi.h needs.
#include <gtest/gtest.h>
#include <psapi.h>

#include <algorithm>
#include <cwctype>
#include <map>

#include "tests/support/game_run.h"

const char kRunSettingsFile[] = "config/Brumbix/brumbix.cfg";

namespace {

std::wstring Wide(const std::string& text) {
    if (text.empty()) {
        return std::wstring();
    }
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// One argument as the C runtime splits a command line again: quoted when it holds
// white space or quotes; backslashes doubled only before a quote.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
    if (!line.empty()) {
        line += L' ';
    }
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += arg;
        return;
    }
    line += L'"';
    size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

// Windows' environment names are the same in any case.
struct NameLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](wchar_t x, wchar_t y) { return std::towupper(x) < std::towupper(y); });
    }
};

// This program's environment with the changes: "NAME=value" sets NAME, "NAME" alone
// removes it. The block ends with an empty entry.
std::wstring EnvironmentBlock(const std::vector<std::string>& changes) {
    std::map<std::wstring, std::wstring, NameLess> entries;
    wchar_t* own = GetEnvironmentStringsW();
    for (const wchar_t* entry = own; entry != nullptr && *entry != L'\0';
         entry += wcslen(entry) + 1) {
        const std::wstring text = entry;
        // Entries such as "=C:=C:\dir" keep their leading '='.
        const size_t equals = text.find(L'=', 1);
        entries[text.substr(0, equals)] =
            equals == std::wstring::npos ? std::wstring() : text.substr(equals + 1);
    }
    FreeEnvironmentStringsW(own);
    for (const std::string& change : changes) {
        const std::wstring text = Wide(change);
        const size_t equals = text.find(L'=');
        if (equals == std::wstring::npos) {
            entries.erase(text);
        } else {
            entries[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    std::wstring block;
    for (const auto& [name, value] : entries) {
        block += name + L'=' + value + L'\0';
    }
    block += L'\0';
    return block;
}

}  // namespace

// Windows has no address-space limit of the kind: such runs go uncapped, and
// peakRssKb alone tells what they took.
bool AddressSpaceCapApplies() {
    return false;
}

void GameProcess::Start(const std::vector<std::string>& args, const std::string& folder,
                        const GameLaunch& launch) {
    // A watching program (GNU timeout) and a file-size limit are POSIX tools; the tests
    // that use them stay on Linux.
    if (!launch.wrapper.empty() || launch.fileSizeLimit > 0) {
        ADD_FAILURE() << "no wrapper and no file-size limit on Windows";
        return;
    }
    std::wstring commandLine;
    for (const std::string& arg : args) {
        AppendQuoted(commandLine, Wide(arg));
    }
    // The settings file is the folder's own (none unless a test writes one), never the
    // one of whoever runs the tests.
    std::vector<std::string> changes = {"APPDATA=" + folder + "/config"};
    changes.insert(changes.end(), launch.env.begin(), launch.env.end());
    std::wstring environment = EnvironmentBlock(changes);

    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE errorFile = CreateFileW(Wide(errorPath_).c_str(), GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = errorFile;
    PROCESS_INFORMATION started = {};
    const BOOL ok = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                   CREATE_UNICODE_ENVIRONMENT, environment.data(),
                                   Wide(folder).c_str(), &startup, &started);
    if (errorFile != INVALID_HANDLE_VALUE) {
        CloseHandle(errorFile);
    }
    if (!ok) {
        ADD_FAILURE() << "CreateProcess failed for " << args[0] << ": error " << GetLastError();
        return;
    }
    CloseHandle(started.hThread);
    process_ = started.hProcess;
    pid_ = static_cast<pid_t>(started.dwProcessId);
}

namespace {

// Raises peakRssKb to the process's peak working set so far. Wine tells it only while
// the process runs, so it is taken at every look at the running game, and once more
// at its end for Windows.
void SamplePeak(void* process, long& peakRssKb) {
    PROCESS_MEMORY_COUNTERS counters = {};
    if (GetProcessMemoryInfo(process, &counters, sizeof counters)) {
        peakRssKb = std::max(peakRssKb, static_cast<long>(counters.PeakWorkingSetSize / 1024));
    }
}

// The exit code and the peak working set of an ended process, whose handle is closed.
void Collect(void*& process, int& exitCode, long& peakRssKb) {
    DWORD code = 0;
    if (GetExitCodeProcess(process, &code)) {
        exitCode = static_cast<int>(code);
    }
    SamplePeak(process, peakRssKb);
    CloseHandle(process);
    process = nullptr;
}

}  // namespace

void GameProcess::Kill() {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, INFINITE);
    CloseHandle(process_);
    process_ = nullptr;
    pid_ = 0;
}

bool GameProcess::Poll() {
    if (process_ == nullptr) {
        return false;
    }
    const DWORD state = WaitForSingleObject(process_, 0);
    if (state == WAIT_OBJECT_0) {
        Collect(process_, exitCode_, peakRssKb_);
        pid_ = 0;
        return false;
    }
    if (state == WAIT_FAILED) {
        ADD_FAILURE() << "waiting for Game failed: error " << GetLastError();
        Kill();
        return false;
    }
    SamplePeak(process_, peakRssKb_);
    if (std::chrono::steady_clock::now() > deadline_) {
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, INFINITE);
        Collect(process_, exitCode_, peakRssKb_);
        pid_ = 0;
        ADD_FAILURE() << "Game did not end within the time limit";
        return false;
    }
    return true;
}

bool GameProcess::Signal(int) {
    return false;
}
