/*
 * Hands the bytes unchanged to IsLoadableLevelFile and returns its verdict as is.
 */
#include "fuzz/game_level_check.h"

#include "game/rules/level_file.h"

bool GameLoadsLevelFile(const uint8_t* bytes, size_t size) {
    return IsLoadableLevelFile(bytes, size);
}
