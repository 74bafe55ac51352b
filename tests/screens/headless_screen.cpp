// The headless display the screen tests draw into.
#include "tests/screens/headless_screen.h"

#include <cstdlib>

#include "game/shell/shell.h"
#include "platform/display/screen.h"
#include "platform/display/window.h"
#include "platform/platform.h"

Screen* UseHeadlessScreen() {
    // The static's initialiser runs on the first call only. The Screen is never deleted and lasts
    // until the program ends.
    static Screen* screen = [] {
        PlatformOptions options;
        options.headless = true;
        if (!StartPlatform(options) || !CreateGameWindow("screens test")) {
            std::abort();
        }
        Screen* made = new Screen;
        if (!made->Create(640, 480, 16)) {
            std::abort();
        }
        return made;
    }();
    // Outside the initialiser, so a test that changed g_Screen gets it back.
    g_Screen = screen;
    return screen;
}

// The value is written as a raw pixel, with no colour conversion.
void FillBack(unsigned value) {
    Surface* back = UseHeadlessScreen()->GetBack();
    for (int y = 0; y < back->GetHeight(); ++y) {
        for (int x = 0; x < back->GetWidth(); ++x) {
            back->PutPixel(x, y, value);
        }
    }
}
