// What the X server shows of a window, for the real-window tests. Kept apart since
// Xlib's names (Screen, Font, None) clash with ours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct XWindowPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row after row
    std::string error;             // empty when the picture was taken
};

// The whole window of the X id given in decimal, from the display in DISPLAY.
XWindowPicture TakeXWindowPicture(const std::string& window);
