// Reads media/lvlN.map into the three map layers and hands its spawn grid to the
// caller, who places the player and the creatures.
#pragma once

#include <cstddef>
#include <cstdint>

// Called for every spawn code 1 ... 4 of the grid, column by column and down each
// column, with the top-left corner of its cell; the objects place what it stands for.
// None (nullptr) loads the layers alone.
using SpawnHook = void (*)(int32_t code, int32_t x, int32_t y);

// 1 when the file was opened and read, 0 when it cannot be opened or is refused.
int LoadLevel(int32_t levelNumber, SpawnHook spawn);
// Destroys the three layers (shutdown).
void DestroyLevelLayers();

// "media/lvlN.map" for level number N, as LoadLevel opens it (for the message when it
// cannot be loaded); the text stays valid until the next call.
const char* LevelFileName(int32_t levelNumber);
// LoadLevel on the level file at fileName.
int LoadLevelFile(const char* fileName, SpawnHook spawn);
// LoadLevel on the bytes of a level file: 0, with nothing changed, when the checks of
// level_file.h refuse them.
int LoadLevelFromMemory(const unsigned char* bytes, size_t size, SpawnHook spawn);
