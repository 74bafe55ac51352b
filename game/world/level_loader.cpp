// Loads a level file into the three layer slots and places the objects of its spawn grid.
#include "game/world/level_loader.h"

#include "game/world/world.h"

MapLayer* g_Layers[kLayerCount] = {nullptr, nullptr, nullptr};
int32_t g_LevelWidth = 0;
int32_t g_LevelHeight = 0;

int LoadLevel(int32_t) { return 0; }

void DestroyLevelLayers() {
    for (MapLayer*& layer : g_Layers) {
        delete layer;
        layer = nullptr;
    }
}
