// The camera: the world position shown at the screen's top-left corner.
#pragma once

#include <cstdint>

// Keeps the camera inside the level.
void ClampCamera(int32_t& x, int32_t& y);
// Moves the three layers to (x, y) and slides the background.
void SetCamera(int32_t x, int32_t y);
