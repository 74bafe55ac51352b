// The spawn codes of a level file turned into the player and the creatures.
#include "game/objects/spawns.h"

#include "game/objects/objects.h"
#include "game/world/level_file.h"
#include "game/world/world.h"

void SpawnFromCode(int32_t code, int32_t x, int32_t y) {
    switch (code) {
        case SpawnCodePlayer:
            // The player stands half a cell lower than the cell's top.
            SpawnPlayer(x, y + kCellSize / 2);
            break;
        case SpawnCodeFlyer:
            SpawnFlyer(x, y);
            break;
        case SpawnCodeWanderer:
            SpawnWanderer(x, y);
            break;
        case SpawnCodeCrawler:
            SpawnCrawler(x, y);
            break;
        default:
            break;
    }
}
