// The game's level-file check behind a name of its own: the game's and levelc's level
// headers both define the level limits, so no file can include both.
#pragma once

#include <cstddef>
#include <cstdint>

bool GameLoadsLevelFile(const uint8_t* bytes, size_t size);
