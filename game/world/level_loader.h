// Reads media/lvlN.map into the three map layers and places the player and the
// creatures from its spawn grid.
#pragma once

#include <cstdint>

// 1 when the file was opened and read, 0 when it cannot be opened or is refused.
int LoadLevel(int32_t levelNumber);
// Destroys the three layers (shutdown).
void DestroyLevelLayers();
