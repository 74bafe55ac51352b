// Message boxes through SDL; without a display the text goes to standard error.
#include "platform/system/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/system/latin1.h"
#include "platform/system/platform_options.h"

// Converts both texts to UTF-8 once, for the SDL box and the standard error line alike; a headless
// run goes straight to the latter.
void ShowMessageBox(const char* latin1Text, const char* caption, MessageIcon icon) {
    const std::string text = Latin1ToUtf8(latin1Text);
    const std::string title = Latin1ToUtf8(caption);
    if (!GetPlatformOptions().headless) {
        const Uint32 flags =
            icon == MessageIcon::Warning ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
        // Zero means the box was shown; a failure falls through, so the text still goes to
        // standard error.
        if (SDL_ShowSimpleMessageBox(flags, title.c_str(), text.c_str(), nullptr) == 0) {
            return;
        }
    }
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
}
