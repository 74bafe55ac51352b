// Where the --window game window goes: the largest whole multiple of the game's
// picture that fits the usable desktop, centred on it.
#pragma once

#include "platform/graphics/pixels.h"

// The window for a picture of pictureWidth x pictureHeight on the usable desktop
// area. The scale is at least 1; a desktop smaller than the picture gets the picture
// at its top-left corner, so the window's top and left stay on the screen.
Rect FitGameWindow(const Rect& usable, int pictureWidth, int pictureHeight);
