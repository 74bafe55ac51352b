// UTF-8 and UTF-16 through the system's own conversions.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/files/utf16.h"

// Each direction calls the system conversion twice, first without a buffer to measure and then to
// fill a string of that length; empty input or a failed measurement gives an empty string.
std::wstring Utf16FromUtf8(const std::string& utf8) {
    if (utf8.empty()) {
        return std::wstring();
    }
    const int size = static_cast<int>(utf8.size());
    // An explicit size means no terminator is counted, so length is exactly the text's.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, &wide[0], length);
    }
    return wide;
}

std::string Utf8FromUtf16(const wchar_t* utf16) {
    if (utf16 == nullptr || utf16[0] == L'\0') {
        return std::string();
    }
    // With -1 the count includes the terminator: "é" measures 3 and leaves 2 bytes.
    const int length = WideCharToMultiByte(CP_UTF8, 0, utf16, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) {
        return std::string();
    }
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16, -1, &utf8[0], length, nullptr, nullptr);
    utf8.resize(static_cast<size_t>(length - 1));  // without the terminating zero
    return utf8;
}
