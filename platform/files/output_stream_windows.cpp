// Output streams on Windows: files opened in binary, so that a trace or a record holds
// the same bytes as on every other system, through UTF-16 names. A write waits for a
// pipe's reader as long as it takes: there is no wait here for the quit hook to end.
#include <cerrno>
#include <cstring>

#include "platform/files/output_stream.h"
#include "platform/files/utf16.h"

namespace {

bool (*g_stopWaiting)() = nullptr;

}  // namespace

FILE* OpenOutputStream(const char* path, std::string* why) {
    if (path == nullptr || *path == '\0') {
        if (why != nullptr) {
            *why = std::strerror(ENOENT);
        }
        return nullptr;
    }
    FILE* file = _wfopen(Utf16FromUtf8(path).c_str(), L"wb");
    if (file == nullptr && why != nullptr) {
        *why = std::strerror(errno);
    }
    return file;
}

void SetOutputWaitHook(bool (*stopWaiting)()) {
    g_stopWaiting = stopWaiting;
}

std::vector<std::string> OutputsCutShort() {
    return {};
}
