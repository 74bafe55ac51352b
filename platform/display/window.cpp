// The platform's start and end, the game window and the message queue on SDL events.
#include "platform/display/window.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/display/display_internal.h"
#include "platform/display/video_driver.h"
#include "platform/display/window_fit.h"
#include "platform/input/game_controllers.h"
#include "platform/input/test_pad.h"
#include "platform/system/clock.h"
#include "platform/system/message_box.h"
#include "platform/system/quit_request.h"

namespace {

// The game's picture; the --window window is the largest whole multiple of it that fits.
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;
// The virtual clock of headless runs: a microsecond counter that moves 1 ms per reading.
constexpr int64_t kVirtualFrequency = 1000000;
constexpr int64_t kVirtualTicksPerReading = 1000;
// Events the game never reads: SDL does not even queue them, so a flood of them
// (the mouse moved over the window) cannot back up the events that matter.
constexpr Uint32 kUnreadEvents[] = {
    SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP,
    SDL_MOUSEWHEEL,  SDL_TEXTINPUT,       SDL_TEXTEDITING,
};
// Events taken off the queue at a time while it is drained.
constexpr int kEventBatch = 64;

PlatformOptions g_options;
bool g_started = false;
SDL_Window* g_window = nullptr;
bool g_fullScreen = false;
bool g_quitPosted = false;
int g_quitCode = 0;
bool g_rendererReset = false;
std::string g_startError;

// The --window geometry on the usable area of the given display.
SDL_Rect WindowedGeometry(int display) {
    SDL_Rect bounds{0, 0, kPictureWidth, kPictureHeight};
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) {
        SDL_GetDisplayBounds(display, &bounds);
    }
    const Rect usable{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    const Rect window = FitGameWindow(usable, kPictureWidth, kPictureHeight);
    return SDL_Rect{window.left, window.top, window.right - window.left,
                    window.bottom - window.top};
}

void ToggleFullScreen() {
    if (g_window == nullptr) {
        return;
    }
    if (g_fullScreen) {
        SDL_SetWindowFullscreen(g_window, 0);
        const int display = SDL_GetWindowDisplayIndex(g_window);
        const SDL_Rect geometry = WindowedGeometry(display >= 0 ? display : 0);
        SDL_SetWindowSize(g_window, geometry.w, geometry.h);
        SDL_SetWindowPosition(g_window, geometry.x, geometry.y);
        g_fullScreen = false;
    } else {
        // Covering the display first makes the switch also where no window manager
        // carries out the full-screen request (a bare X server).
        const int display = SDL_GetWindowDisplayIndex(g_window);
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display >= 0 ? display : 0, &bounds) == 0) {
            SDL_SetWindowPosition(g_window, bounds.x, bounds.y);
            SDL_SetWindowSize(g_window, bounds.w, bounds.h);
        }
        g_fullScreen = SDL_SetWindowFullscreen(g_window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }
}

void IgnoreUnreadEvents() {
    for (Uint32 type : kUnreadEvents) {
        SDL_EventState(type, SDL_IGNORE);
    }
    SDL_StopTextInput();
}

void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            NoteCloseRequest();
            break;
        case SDL_WINDOWEVENT:
            // Focus changes need nothing here: the input layer reads the window's focus.
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                NoteCloseRequest();
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0 &&
                event.key.repeat == 0) {
                ToggleFullScreen();
            }
            break;
        case SDL_RENDER_DEVICE_RESET:
            NoteRendererReset();
            break;
        case SDL_CONTROLLERDEVICEADDED:
            OpenGameController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseGameController(event.cdevice.which);
            break;
        default:
            break;
    }
}

}  // namespace

bool StartPlatform(const PlatformOptions& options) {
    g_options = options;
    if (options.headless) {
        // A test may force another driver (a broken audio driver, say) from outside.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        UseVirtualClock(kVirtualFrequency, kVirtualTicksPerReading);
    }
    g_startError.clear();
    if (!options.headless) {
        UseRealVideoDrivers();
    }
    ClearQuitRequest();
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
    g_started = true;
    g_quitPosted = false;
    g_quitCode = 0;
    return true;
}

void StopPlatform() {
    if (!g_started) {
        return;
    }
    StopTestPad();
    StopGameControllers();
    ReleaseScreenPresenters();
    if (g_window != nullptr) {
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
    }
    SDL_Quit();
    g_started = false;
}

const char* GetPlatformStartError() {
    return g_startError.c_str();
}

const PlatformOptions& GetPlatformOptions() {
    return g_options;
}

bool CreateGameWindow(const char* title) {
    if (!g_started) {
        return false;
    }
    if (g_options.headless) {
        // Nothing is shown; the Screen keeps only its back buffer.
        return true;
    }
    if (g_window != nullptr) {
        return true;
    }
    const std::string utf8 = Latin1ToUtf8(title);
    Uint32 flags = SDL_WINDOW_SHOWN;
    const SDL_Rect windowed = WindowedGeometry(0);
    int x = windowed.x;
    int y = windowed.y;
    int width = windowed.w;
    int height = windowed.h;
    if (!g_options.windowed) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made at the desktop's size in its corner, the window covers the screen also
        // where no window manager carries out the full-screen request (a bare X server).
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            x = 0;
            y = 0;
            width = desktop.w;
            height = desktop.h;
        }
    }
    g_window = SDL_CreateWindow(utf8.c_str(), x, y, width, height, flags);
    if (g_window == nullptr && !g_options.windowed) {
        g_window = SDL_CreateWindow(utf8.c_str(), windowed.x, windowed.y, windowed.w, windowed.h,
                                    SDL_WINDOW_SHOWN);
    }
    if (g_window == nullptr) {
        return false;
    }
    g_fullScreen = (SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_RaiseWindow(g_window);
    return true;
}

void ShowGameCursor(bool show) {
    if (g_started) {
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    }
}

Message PeekGameMessage() {
    if (g_quitPosted) {
        g_quitPosted = false;
        return Message::Quit;
    }
    return Message::None;
}

void PumpGameEvents() {
    if (!g_started) {
        return;
    }
    // One pump, then everything it queued: events that arrive meanwhile wait for
    // the next update instead of keeping this one going.
    SDL_PumpEvents();
    SDL_Event events[kEventBatch];
    int count = 0;
    while ((count = SDL_PeepEvents(events, kEventBatch, SDL_GETEVENT, SDL_FIRSTEVENT,
                                   SDL_LASTEVENT)) > 0) {
        for (int i = 0; i < count; ++i) {
            HandleEvent(events[i]);
        }
    }
}

void PostQuitMessage(int exitCode) {
    g_quitPosted = true;
    g_quitCode = exitCode;
}

int GetQuitCode() {
    return g_quitCode;
}

bool GameWindowHasFocus() {
    // SDL updates the window flags as it pumps events, before the queue is read.
    if (g_window == nullptr) {
        return true;
    }
    return (SDL_GetWindowFlags(g_window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

SDL_Window* GetGameSdlWindow() {
    return g_window;
}

bool TakeRendererReset() {
    const bool reset = g_rendererReset;
    g_rendererReset = false;
    return reset;
}

void NoteRendererReset() {
    g_rendererReset = true;
}
