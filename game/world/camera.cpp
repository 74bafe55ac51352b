// The camera: the world position shown at the screen's top-left corner, kept in
// the three map layers, and the background that slides when it moves sideways.
#include "game/world/camera.h"

#include "game/world/world.h"

namespace {

constexpr int32_t kViewColumns = 20;  // 640 pixels
constexpr int32_t kViewRows = 15;     // 480 pixels
constexpr int32_t kBackgroundStep = 2;

}  // namespace

void ClampCamera(int32_t& x, int32_t& y) {
    if (x < 0) {
        x = 0;
    }
    if (y < 0) {
        y = 0;
    }
    // The upper bounds come last, so they win on a level smaller than the view.
    const int32_t maxX = (g_LevelWidth - kViewColumns) * kCellSize;
    const int32_t maxY = (g_LevelHeight - kViewRows) * kCellSize;
    if (x > maxX) {
        x = maxX;
    }
    if (y > maxY) {
        y = maxY;
    }
}

void SetCamera(int32_t x, int32_t y) {
    const int32_t oldX = g_Layers[kBackLayer] != nullptr ? g_Layers[kBackLayer]->GetPositionX() : 0;
    for (int i = 0; i < kLayerCount; ++i) {
        if (g_Layers[i] != nullptr) {
            g_Layers[i]->SetPosition(x, y);
        }
    }
    if (g_Background == nullptr) {
        return;
    }
    // The background slides by a fixed step whatever the size of the move.
    const int32_t d = x - oldX;
    if (d > 0) {
        g_Background->ShiftLeft(kBackgroundStep);
    } else if (d < 0) {
        g_Background->ShiftRight(kBackgroundStep);
    }
}
