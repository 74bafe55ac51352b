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
    // The shifts keep the offsets inside the picture; wrapping here as well keeps every
    // source rectangle inside it whatever the offsets were set to.
    const int32_t ox = ((offsetX % width) + width) % width;
    const int32_t oy = ((offsetY % height) + height) % height;
    const struct {
        Rect source;
        int32_t x;
        int32_t y;
    } copies[4] = {
        {{width - ox, height - oy, width, height}, 0, 0},
        {{0, height - oy, width - ox, height}, ox, 0},
        {{width - ox, 0, width, height - oy}, 0, oy},
        {{0, 0, width - ox, height - oy}, ox, oy},
    };
    for (const auto& copy : copies) {
        if (copy.source.left < copy.source.right && copy.source.top < copy.source.bottom) {
            picture.DrawOpaque(surface, x + copy.x, y + copy.y, &copy.source);
        }
    }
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
