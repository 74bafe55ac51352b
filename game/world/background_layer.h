// The wrapping background picture, drawn from a horizontal offset.
#pragma once

#include <cstdint>

#include "platform/graphics/surface.h"

class Screen;

class BackgroundLayer {
  public:
    virtual ~BackgroundLayer() = default;

    // -1 without a screen, -2 without a file name, otherwise 1 when the picture loaded.
    int Create(Screen* screen, const char* fileName, int placement);
    virtual void DrawAt(int32_t x, int32_t y, Surface* surface);
    virtual void Draw(Surface* surface);
    void ShiftRight(int32_t n);
    void ShiftLeft(int32_t n);

    int32_t offsetX = 0;
    int32_t offsetY = 0;
    Surface picture;
};
