// Starting the game on Windows: Game.exe from the folder of the running program, with
// CreateProcessW and never waited for; the game inherits the current folder, where a
// media folder of its own would win over the one beside it.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "launcher/game_start.h"
#include "platform/files/utf16.h"
#include "platform/system/command_line.h"

namespace {

constexpr char kGameName[] = "Game.exe";

// Windows' own words for an error code, without the line end it adds.
std::string ErrorText(DWORD error) {
    // Stays null when FormatMessageW finds no text, which the fallback below relies on. With
    // FORMAT_MESSAGE_ALLOCATE_BUFFER the call allocates the buffer itself and stores its address
    // here, hence the cast of &text; LocalFree must release it, and accepts null.
    wchar_t* text = nullptr;
    FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string words = text != nullptr ? Utf8FromUtf16(text) : std::string();
    LocalFree(text);
    while (!words.empty() &&
           (words.back() == '\n' || words.back() == '\r' || words.back() == ' ')) {
        words.pop_back();
    }
    // An error without a system text still gets a readable entry, such as "Fehler 5" for code 5.
    return words.empty() ? "Fehler " + std::to_string(error) : words;
}

}  // namespace

std::string FindLauncherFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0) {
            return std::string();
        }
        // A length equal to the buffer size means the path was cut off, so only a smaller one is
        // complete; otherwise the buffer doubles, 260 to 520 and so on, and the call repeats.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos) {
        return std::string();
    }
    return Utf8FromUtf16(path.substr(0, separator).c_str());
}

std::vector<std::string> ListGamePaths(const std::string& launcherFolder, const char*) {
    if (launcherFolder.empty()) {
        return {};
    }
    const char last = launcherFolder.back();
    const bool separated = last == '\\' || last == '/';
    return {launcherFolder + (separated ? "" : "\\") + kGameName};
}

GameStart StartGame(const std::vector<std::string>& paths, int level) {
    return StartGame(paths, std::vector<std::string>{std::to_string(level)});
}

GameStart StartGame(const std::vector<std::string>& paths,
                    const std::vector<std::string>& arguments) {
    GameStart result;
    std::string tried;
    for (const std::string& path : paths) {
        // The program's path goes first, as the game's argv[0]; the arguments follow it.
        std::vector<std::string> words = {path};
        words.insert(words.end(), arguments.begin(), arguments.end());
        // Needs to be a writable string of its own, because CreateProcessW may modify the command
        // line it is given.
        std::wstring commandLine = JoinCommandLine(words);
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        if (CreateProcessW(Utf16FromUtf8(path).c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0,
                           nullptr, nullptr, &startup, &process)) {
            // Closing both handles doesn't end the game; it only gives up the launcher's hold on
            // it.
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
            result.started = true;
            result.path = path;
            return result;
        }
        tried += "\n" + path + " (" + ErrorText(GetLastError()) + ")";
    }
    // Reached only with an empty paths list, as when FindLauncherFolder found no folder, since
    // each failed start adds a line.
    if (tried.empty()) {
        tried = "\n(kein Ort bekannt)";
    }
    result.report = std::string("Das Spiel (") + kGameName +
                    ") konnte nicht gestartet werden.\n\nVersucht:" + tried;
    return result;
}
