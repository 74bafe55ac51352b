// The wrapping background picture: drawn in four opaque pieces from its offset, so that
// what leaves one side of the screen comes back on the other.
#include "game/world/background_layer.h"

#include "game/world/world.h"
#include "platform/display/screen.h"

BackgroundLayer* g_Background = nullptr;

int BackgroundLayer::Create(Screen* screen, const char* fileName, int /*placement*/) {
    if (screen == nullptr) {
        return -1;
    }
    if (fileName == nullptr) {
        return -2;
    }
    return picture.LoadBmp(fileName, screen->GetFrontFormat()) ? 1 : 0;
}

void BackgroundLayer::DrawAt(int32_t x, int32_t y, Surface* surface) {
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    if (surface == nullptr || width <= 0 || height <= 0) {
        return;
    }
    // The shifts keep the offsets inside the picture; the wrapped copy wraps them as
    // well, whatever they were set to.
    picture.DrawWrapped(surface, x, y, offsetX, offsetY);
}

void BackgroundLayer::Draw(Surface* surface) {
    DrawAt(0, 0, surface);
}

void BackgroundLayer::ShiftRight(int32_t n) {
    offsetX += n;
    if (offsetX >= picture.GetWidth()) {
        offsetX -= picture.GetWidth();
    }
}

void BackgroundLayer::ShiftLeft(int32_t n) {
    offsetX -= n;
    if (offsetX < 0) {
        offsetX += picture.GetWidth();
    }
}
