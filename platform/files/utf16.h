// Windows keeps its names and texts in UTF-16; the layer speaks UTF-8 everywhere, and
// its Windows files convert at each call (utf16_windows.cpp; there is no POSIX kin).
#pragma once

#include <string>

// Invalid sequences become U+FFFD; empty text gives empty text.
std::wstring Utf16FromUtf8(const std::string& utf8);
std::string Utf8FromUtf16(const wchar_t* utf16);
