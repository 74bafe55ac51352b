// The spawn codes of a level file turned into the player and the creatures.
#include "game/objects/spawns.h"

#include "game/objects/objects.h"
#include "game/rules/spawn_codes.h"

void SpawnFromCode(int32_t code, int32_t x, int32_t y) {
    switch (code) {
        case kSpawnPlayer:
            SpawnPlayer(x, y + kPlayerSpawnDrop);
            break;
        case kSpawnFlyer:
            SpawnFlyer(x, y);
            break;
        case kSpawnWanderer:
            SpawnWanderer(x, y);
            break;
        case kSpawnCrawler:
            SpawnCrawler(x, y);
            break;
        default:
            break;
    }
}
