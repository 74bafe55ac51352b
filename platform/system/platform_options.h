// How the platform was started: the options of the run, and whether it runs.
#pragma once

// How the 640 x 480 picture fills the window or screen, always at 4:3 with black bars.
enum class PictureScale {
    Fit,      // as large as fits, nearest neighbour
    Integer,  // the largest whole multiple that fits, nearest neighbour
    Smooth,   // as large as fits, linear filtering
};

struct PlatformOptions {
    bool headless = false;  // dummy video and audio drivers, virtual clock, flips do not wait
    bool windowed =
        false;  // a window (the largest 640 x 480 multiple that fits) instead of full-screen
    PictureScale scale = PictureScale::Fit;
    // The desktop's id for the game: the window's WM_CLASS (X11) and app id (Wayland), so
    // docks show it under its menu entry; null leaves SDL's choice (the program's name).
    const char* appId = nullptr;
};

// The options of the last StartPlatform; set by it before anything starts.
const PlatformOptions& GetPlatformOptions();
void SetPlatformOptions(const PlatformOptions& options);
// True from a successful StartPlatform to StopPlatform.
bool PlatformStarted();
void SetPlatformStarted(bool started);
