// The platform's start and end on SDL: the clock, the quit requests, SDL's video and
// events, the event pump and the game controllers up; down again in reverse.
#include "platform/platform.h"

#include <SDL.h>

#include <string>

#include "platform/display/display_internal.h"
#include "platform/display/video_driver.h"
#include "platform/input/events.h"
#include "platform/input/game_controllers.h"
#include "platform/input/test_pad.h"
#include "platform/system/clock.h"
#include "platform/system/quit_request.h"

namespace {

// The virtual clock of headless runs: a microsecond counter that moves 1 ms per reading.
constexpr int64_t kVirtualFrequency = 1000000;
constexpr int64_t kVirtualTicksPerReading = 1000;

std::string g_startError;

}  // namespace

bool StartPlatform(const PlatformOptions& options) {
    SetPlatformOptions(options);
    if (options.headless) {
        // A test may force another driver (a broken audio driver, say) from outside.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        UseVirtualClock(kVirtualFrequency, kVirtualTicksPerReading);
    }
    g_startError.clear();
    if (!options.headless) {
        UseRealVideoDrivers();
    }
    if (options.appId != nullptr) {
        // Read by SDL's X11 and Wayland drivers as they start; one set from outside wins.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.appId, 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId, 0);
    }
    ClearCloseRequest();
    CatchQuitSignals();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        // Without a display SDL finds no video driver at all.
        g_startError = options.headless ? std::string("SDL could not start: ") + SDL_GetError()
                                        : DescribeMissingDisplay();
        return false;
    }
    if (!options.headless && IsInvisibleVideoDriver(SDL_GetCurrentVideoDriver())) {
        // Asked for from outside: it would show nothing.
        g_startError = DescribeMissingDisplay();
        SDL_Quit();
        return false;
    }
    IgnoreUnreadEvents();
    StartGameControllers();
    LoadTestPad();
    SetPlatformStarted(true);
    ClearGameMessages();
    return true;
}

void StopPlatform() {
    if (!PlatformStarted()) {
        return;
    }
    StopTestPad();
    StopGameControllers();
    ReleaseScreenPresenters();
    DestroyGameWindow();
    SDL_Quit();
    SetPlatformStarted(false);
}

const char* GetPlatformStartError() {
    return g_startError.c_str();
}
