// The --window geometry: whole multiples keep every game pixel the same size.
#include "platform/window_fit.h"

#include <algorithm>

WindowRect FitGameWindow(const WindowRect& usable, int pictureWidth, int pictureHeight)
{
    int scale = 1;
    if (pictureWidth > 0 && pictureHeight > 0) {
        scale = std::max(1, std::min(usable.width / pictureWidth, usable.height / pictureHeight));
    }
    WindowRect window;
    window.width = pictureWidth * scale;
    window.height = pictureHeight * scale;
    window.x = usable.x + std::max(0, (usable.width - window.width) / 2);
    window.y = usable.y + std::max(0, (usable.height - window.height) / 2);
    return window;
}
