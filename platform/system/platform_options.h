// How the platform was started: the options of the run, and whether it runs.
#pragma once

struct PlatformOptions {
    bool headless = false;  // dummy video and audio drivers, virtual clock, flips do not wait
    bool windowed =
        false;  // a window (the largest 640 x 480 multiple that fits) instead of full-screen
};

// The options of the last StartPlatform; set by it before anything starts.
const PlatformOptions& GetPlatformOptions();
void SetPlatformOptions(const PlatformOptions& options);
// True from a successful StartPlatform to StopPlatform.
bool PlatformStarted();
void SetPlatformStarted(bool started);
