// Where the --window game window goes: the largest whole multiple of the game's
// picture whose frame fits the usable desktop, centred on it.
#pragma once

#include "platform/graphics/pixels.h"

// The decorations a window manager puts around the window, in pixels; all 0 without
// one (or before it has framed the window).
struct FrameBorders {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The window's inside for a picture of pictureWidth x pictureHeight on the usable
// desktop area, its frame added around it. The scale is at least 1; a desktop smaller
// than the framed picture gets the frame at its top-left corner, so the frame's top
// and left stay on the screen.
Rect FitGameWindow(const Rect& usable, const FrameBorders& frame, int pictureWidth,
                   int pictureHeight);
