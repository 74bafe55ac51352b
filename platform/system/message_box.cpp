// Message boxes through SDL; without a display the text goes to standard error.
#include "platform/system/message_box.h"

#include <SDL.h>

#include <cstdio>

#include "platform/display/window.h"

std::string Latin1ToUtf8(const char* latin1) {
    std::string utf8;
    if (latin1 == nullptr) {
        return utf8;
    }
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(latin1); *p != 0; ++p) {
        if (*p < 0x80) {
            utf8 += static_cast<char>(*p);
        } else {
            utf8 += static_cast<char>(0xC0 | (*p >> 6));
            utf8 += static_cast<char>(0x80 | (*p & 0x3F));
        }
    }
    return utf8;
}

void ShowMessageBox(const char* latin1Text, const char* caption, MessageIcon icon) {
    const std::string text = Latin1ToUtf8(latin1Text);
    const std::string title = Latin1ToUtf8(caption);
    if (!GetPlatformOptions().headless) {
        const Uint32 flags =
            icon == MessageIcon::Warning ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
        if (SDL_ShowSimpleMessageBox(flags, title.c_str(), text.c_str(), nullptr) == 0) {
            return;
        }
    }
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
}
