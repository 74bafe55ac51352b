// What the codes of a level's spawn grid place: the player and the three creatures.
#pragma once

#include <cstdint>

// The level loader's spawn hook: places what code stands for at the cell whose
// top-left corner is (x, y).
void SpawnFromCode(int32_t code, int32_t x, int32_t y);
