// What a level's spawn grid can place, and how many creatures of each kind the game
// holds: spawns past a full pool are dropped, so a level may not ask for more.
#pragma once

#include <cstdint>

#include "game/rules/tile_grid.h"

// The codes of the spawn grid: what stands at the top-left of a cell when the level
// starts. Other values place nothing.
enum SpawnCode : int32_t {
    kSpawnNothing = 0,
    kSpawnPlayer = 1,
    kSpawnFlyer = 2,
    kSpawnWanderer = 3,
    kSpawnCrawler = 4,
    kSpawnCodeCount = 5
};

constexpr bool IsSpawnCode(int32_t code) {
    return code >= kSpawnPlayer && code <= kSpawnCrawler;
}

// The player stands half a cell lower than its spawn cell's top.
constexpr int32_t kPlayerSpawnDrop = kCellSize / 2;

constexpr int kCrawlerCount = 64;
constexpr int kWandererCount = 16;
constexpr int kFlyerCount = 64;
