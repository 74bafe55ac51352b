// The game window on SDL: made, switched to and from full screen, and closed.
#include "platform/display/window.h"

#include <SDL.h>

#include <string>

#include "platform/display/display_internal.h"
#include "platform/display/window_fit.h"
#include "platform/graphics/surface.h"
#include "platform/system/latin1.h"
#include "platform/system/platform_options.h"

namespace {

// The game's picture; the --window window is the largest whole multiple of it that fits.
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;

// The window can be made smaller than the picture only so far; in whole multiples it
// never is, since the picture would not fit once.
constexpr int kMinimumWidth = kPictureWidth / 2;
constexpr int kMinimumHeight = kPictureHeight / 2;

SDL_Window* g_window = nullptr;
bool g_fullScreen = false;
bool g_rendererReset = false;
// Where the window was, and how large, when it went full screen: Alt+Enter brings it
// back there. Empty while it has been full screen from the start.
SDL_Rect g_windowed{0, 0, 0, 0};

// The window manager's frame around the window; all 0 without one.
FrameBorders WindowFrame() {
    FrameBorders frame;
    if (SDL_GetWindowBordersSize(g_window, &frame.top, &frame.left, &frame.bottom, &frame.right) !=
        0) {
        return FrameBorders{};
    }
    return frame;
}

int WindowDisplay() {
    const int display = SDL_GetWindowDisplayIndex(g_window);
    return display >= 0 ? display : 0;
}

// The --window geometry on the usable area of the given display, inside the frame.
SDL_Rect WindowedGeometry(int display, const FrameBorders& frame) {
    SDL_Rect bounds{0, 0, kPictureWidth, kPictureHeight};
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) {
        SDL_GetDisplayBounds(display, &bounds);
    }
    const Rect usable{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    const Rect window = FitGameWindow(usable, frame, kPictureWidth, kPictureHeight);
    return SDL_Rect{window.left, window.top, window.right - window.left,
                    window.bottom - window.top};
}

// Sizes and moves the window (its inside) where it is not already: SDL's X11 driver
// waits a moment for every change to be carried out.
void PlaceWindow(const SDL_Rect& geometry) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(g_window, &width, &height);
    if (width != geometry.w || height != geometry.h) {
        SDL_SetWindowSize(g_window, geometry.w, geometry.h);
    }
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(g_window, &x, &y);
    if (x != geometry.x || y != geometry.y) {
        SDL_SetWindowPosition(g_window, geometry.x, geometry.y);
    }
}

// The window manager frames a window as it is shown and says how, in an event that one
// pump of the events takes in; SDL reckons window positions with that frame.
void TakeInTheFrame() {
    SDL_PumpEvents();
}

// The --window geometry with the frame the window now has.
void FitWindowToItsFrame() {
    TakeInTheFrame();
    PlaceWindow(WindowedGeometry(WindowDisplay(), WindowFrame()));
}

}  // namespace

void ToggleFullScreen() {
    if (g_window == nullptr) {
        return;
    }
    if (g_fullScreen) {
        SDL_SetWindowFullscreen(g_window, 0);
        g_fullScreen = false;
        if (g_windowed.w > 0 && g_windowed.h > 0) {
            TakeInTheFrame();
            PlaceWindow(g_windowed);
        } else {
            FitWindowToItsFrame();
        }
    } else {
        // The player's size and place, to come back to.
        SDL_GetWindowPosition(g_window, &g_windowed.x, &g_windowed.y);
        SDL_GetWindowSize(g_window, &g_windowed.w, &g_windowed.h);
        // Covering the display first makes the switch also where no window manager
        // carries out the full-screen request (a bare X server).
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(WindowDisplay(), &bounds) == 0) {
            SDL_SetWindowPosition(g_window, bounds.x, bounds.y);
            SDL_SetWindowSize(g_window, bounds.w, bounds.h);
        }
        g_fullScreen = SDL_SetWindowFullscreen(g_window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }
}

bool CreateGameWindow(const char* title) {
    if (!PlatformStarted()) {
        return false;
    }
    if (GetPlatformOptions().headless) {
        // Nothing is shown; the Screen keeps only its back buffer.
        return true;
    }
    if (g_window != nullptr) {
        return true;
    }
    const std::string utf8 = Latin1ToUtf8(title);
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    const SDL_Rect windowed = WindowedGeometry(0, FrameBorders{});
    int x = windowed.x;
    int y = windowed.y;
    int width = windowed.w;
    int height = windowed.h;
    if (!GetPlatformOptions().windowed) {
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
    if (g_window == nullptr && !GetPlatformOptions().windowed) {
        g_window = SDL_CreateWindow(utf8.c_str(), windowed.x, windowed.y, windowed.w, windowed.h,
                                    SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    }
    if (g_window == nullptr) {
        return false;
    }
    g_fullScreen = (SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SettleGameWindow();
    SDL_RaiseWindow(g_window);
    return true;
}

void ShowGameCursor(bool show) {
    if (PlatformStarted()) {
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    }
}

void SettleGameWindow() {
    if (g_window == nullptr) {
        return;
    }
    const bool whole = GetPlatformOptions().scale == PictureScale::Integer;
    SDL_SetWindowMinimumSize(g_window, whole ? kPictureWidth : kMinimumWidth,
                             whole ? kPictureHeight : kMinimumHeight);
    if (!g_fullScreen) {
        FitWindowToItsFrame();
    }
}

void SetGameWindowIcon(const char* fileName) {
    if (g_window == nullptr) {
        return;
    }
    Surface picture;
    if (!picture.LoadBmp(fileName) || picture.GetWidth() <= 0) {
        return;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        picture.GetPixels(), picture.GetWidth(), picture.GetHeight(), 16,
        picture.GetPitch() * static_cast<int>(sizeof(uint16_t)), SDL_PIXELFORMAT_RGB565);
    if (icon == nullptr) {
        return;
    }
    SDL_SetColorKey(icon, SDL_TRUE, picture.GetPixels()[0]);
    SDL_SetWindowIcon(g_window, icon);
    SDL_FreeSurface(icon);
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

bool RendererResetPending() {
    return g_rendererReset;
}

void NoteRendererReset() {
    g_rendererReset = true;
}

void DestroyGameWindow() {
    if (g_window != nullptr) {
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
    }
}
