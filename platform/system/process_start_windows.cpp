// The start of a windowed Windows program: the console of the program that started it
// for the standard streams that go nowhere, and the command line as UTF-8.
// windows.h first: the headers after it build on its types.
// clang-format off
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/utf16.h"
#include "platform/system/process_start.h"

namespace {

// True when the standard stream leads somewhere: a file, a pipe or a console the
// starting program handed over (redirected handles work without a console of ours).
bool Connected(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A windowed program started from a console gets no streams of its own: it joins that
// console, so --help, --version and the game's messages show there. Started from the
// desktop there is no console to join, and none is opened.
void JoinStartingConsole() {
    const bool out = Connected(STD_OUTPUT_HANDLE);
    const bool err = Connected(STD_ERROR_HANDLE);
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    if (!out) {
        std::freopen("CONOUT$", "w", stdout);
    }
    if (!err) {
        std::freopen("CONOUT$", "w", stderr);
    }
    // The game writes UTF-8; the console shows it as such.
    SetConsoleOutputCP(CP_UTF8);
}

}  // namespace

void StartProcess(int* argc, char*** argv) {
    JoinStartingConsole();
    // The same bytes as on every other system: lines end in LF, in a file or a pipe as
    // in the console (which starts a new line on LF alone).
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return;
    }
    // Kept for the whole run, as main's own argv is.
    static std::vector<std::string> texts;
    static std::vector<char*> pointers;
    texts.clear();
    for (int i = 0; i < count; ++i) {
        texts.push_back(Utf8FromUtf16(wide[i]));
    }
    LocalFree(wide);
    pointers.clear();
    for (std::string& text : texts) {
        pointers.push_back(&text[0]);
    }
    pointers.push_back(nullptr);
    *argc = count;
    *argv = pointers.data();
}
