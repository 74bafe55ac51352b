// Reads media/lvlN.map into the three map layers and places the player and the
// creatures from its spawn grid.
#pragma once

#include <cstddef>
#include <cstdint>

// 1 when the file was opened and read, 0 when it cannot be opened or is refused.
int LoadLevel(int32_t levelNumber);
// Destroys the three layers (shutdown).
void DestroyLevelLayers();

// "media/lvlN.map" for level number N, as LoadLevel opens it (for the message when it
// cannot be loaded); the text stays valid until the next call.
const char* LevelFileName(int32_t levelNumber);
// LoadLevel on the level file at fileName.
int LoadLevelFile(const char* fileName);
// LoadLevel on the bytes of a level file: 0, with nothing changed, when the checks of
// level_file.h refuse them.
int LoadLevelFromMemory(const unsigned char* bytes, size_t size);
