// The --window geometry: whole multiples keep every game pixel the same size.
#include "platform/display/window_fit.h"

#include <algorithm>

// Integer division finds how often the picture fits each way; the smaller count sets the size, and
// the spare room is halved into margins.
Rect FitGameWindow(const Rect& usable, int pictureWidth, int pictureHeight) {
    const int usableWidth = usable.right - usable.left;
    const int usableHeight = usable.bottom - usable.top;
    int scale = 1;
    if (pictureWidth > 0 && pictureHeight > 0) {
        // A usable 1920 x 1040 gives min(3, 2) = 2 for a 640 x 480 picture.
        scale = std::max(1, std::min(usableWidth / pictureWidth, usableHeight / pictureHeight));
    }
    Rect window;
    window.left = usable.left + std::max(0, (usableWidth - pictureWidth * scale) / 2);
    window.top = usable.top + std::max(0, (usableHeight - pictureHeight * scale) / 2);
    window.right = window.left + pictureWidth * scale;
    window.bottom = window.top + pictureHeight * scale;
    return window;
}
