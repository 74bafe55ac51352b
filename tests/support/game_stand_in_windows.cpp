// A stand-in for Game.exe in the tests of the programs that start the game (the launcher,
// brumbix-setup): it records how it was started, in a file of its own beside itself, and
// ends. The record's lines: the command line as Windows handed it over, the current
// folder, then each argument as the C runtime splits the line (UTF-8). It is written
// whole before it gets its name started-PROCESS.txt, so a test never reads half of it.
// windows.h first: shellapi.h builds on its types.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    if (length == 0 || length == MAX_PATH) {
        return 2;
    }
    std::string folder(self, length);
    folder.erase(folder.find_last_of("\\/") + 1);
    char current[MAX_PATH];
    if (GetCurrentDirectoryA(MAX_PATH, current) == 0) {
        return 2;
    }
    std::string record = std::string(GetCommandLineA()) + "\n" + current + "\n";
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; arguments != nullptr && i < count; ++i) {
        char utf8[4 * MAX_PATH];
        WideCharToMultiByte(CP_UTF8, 0, arguments[i], -1, utf8, sizeof utf8, nullptr, nullptr);
        record += std::string(utf8) + "\n";
    }
    LocalFree(arguments);
    const std::string name = folder + "started-" + std::to_string(GetCurrentProcessId());
    const std::string staged = name + ".tmp";
    FILE* file = std::fopen(staged.c_str(), "wb");
    if (file == nullptr) {
        return 2;
    }
    const bool written = std::fwrite(record.data(), 1, record.size(), file) == record.size();
    if (std::fclose(file) != 0 || !written) {
        return 2;
    }
    return MoveFileA(staged.c_str(), (name + ".txt").c_str()) ? 0 : 2;
}
