// A game object that is only a rectangle, for the overlap and probe cases of the
// object and world tests.
#pragma once

#include <cstdint>

#include "game/objects/game_object.h"

// An object with only a rectangle, for overlap and probe cases.
inline GameObject Box(int32_t x, int32_t y, int32_t w, int32_t h) {
    GameObject object;
    object.x = x;
    object.y = y;
    object.width = w;
    object.height = h;
    return object;
}
