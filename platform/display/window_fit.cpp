// The --window geometry: whole multiples keep every game pixel the same size.
#include "platform/display/window_fit.h"

#include <algorithm>

// Takes the smaller of the two whole-number ratios between the space left inside the frame and the
// picture, then centres picture plus frame but returns only the inside rectangle.
Rect FitGameWindow(const Rect& usable, const FrameBorders& frame, int pictureWidth,
                   int pictureHeight) {
    const int usableWidth = usable.right - usable.left;
    const int usableHeight = usable.bottom - usable.top;
    const int frameWidth = frame.left + frame.right;
    const int frameHeight = frame.top + frame.bottom;
    int scale = 1;
    if (pictureWidth > 0 && pictureHeight > 0) {
        // With 1920 x 1040 usable and borders totalling 4 across and 32 down, min(1916 / 640, 1008
        // / 480) is 2, giving 1280 x 960.
        scale = std::max(1, std::min((usableWidth - frameWidth) / pictureWidth,
                                     (usableHeight - frameHeight) / pictureHeight));
    }
    const int width = pictureWidth * scale;
    const int height = pictureHeight * scale;
    Rect window;
    window.left = usable.left + std::max(0, (usableWidth - width - frameWidth) / 2) + frame.left;
    window.top = usable.top + std::max(0, (usableHeight - height - frameHeight) / 2) + frame.top;
    window.right = window.left + width;
    window.bottom = window.top + height;
    return window;
}
