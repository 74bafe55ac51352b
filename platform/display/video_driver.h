// Which of SDL's video drivers the game may use: without --headless only those that
// show something (X11, Wayland, KMS/DRM), so that a game without a display says so
// instead of running invisibly.
#pragma once

#include <string>

// Called before SDL starts: unless SDL_VIDEODRIVER names a driver, SDL may pick only
// among its real display drivers.
void UseRealVideoDrivers();
// True for the drivers that show nothing (offscreen, dummy and dummy with evdev).
bool IsInvisibleVideoDriver(const char* name);
// The one line for standard error when no display is found, naming what was looked at.
std::string DescribeMissingDisplay();
