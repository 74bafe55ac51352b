// The five object arrays and the set-up, spawn, clear, draw and release they share,
// read from one table of pool descriptions.
#include "game/objects/object_pool.h"

#include "game/objects/objects.h"
#include "game/rules/creature_moves.h"
#include "game/rules/player_move.h"
#include "game/services/services.h"
#include "game/world/world.h"
#include "platform/graphics/surface.h"

// Built in this order before the game's start-up runs; each element starts reset.
GameObject g_Flyers[kFlyerCount];
GameObject g_Wanderers[kWandererCount];
GameObject g_Debris[kDebrisCount];
GameObject g_Player[kPlayerCount];
GameObject g_Crawlers[kCrawlerCount];

// clang-format off
const PoolDescription g_PoolDescriptions[kPoolKindCount] = {
    // sheet            frame (the body's size)          frames columns sequences entries
    // kPoolPlayer: right-facing walk, rise, fall, stand, then the same facing left.
    {"media/gfx0.bmp",  kPlayerWidth, kPlayerHeight,     12,    6,      8,        4,
     {{0, 1, 2, 3}, {4, -1, -1, -1}, {5, -1, -1, -1}, {0, -1, -1, -1},
      {6, 7, 8, 9}, {10, -1, -1, -1}, {11, -1, -1, -1}, {6, -1, -1, -1}},
     3, kMarkerNone},
    // kPoolDebris: one tumbling row per sequence.
    {"media/gfx3.bmp",  16, 16,                          16,    4,      4,        4,
     {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}, {12, 13, 14, 15}},
     2, kMarkerInUseVar},
    // kPoolCrawlers: moving left, moving right.
    {"media/gfx5.bmp",  kCrawlerWidth, kCrawlerHeight,   8,     4,      2,        4,
     {{0, 1, 2, 3}, {4, 5, 6, 7}},
     4, kMarkerState},
    // kPoolWanderers: right standing, right walking, left standing, left walking.
    {"media/gfx2.bmp",  kWandererWidth, kWandererHeight, 6,     3,      4,        3,
     {{0, -1, -1}, {0, 1, 2}, {3, -1, -1}, {3, 4, 5}},
     4, kMarkerState},
    // kPoolFlyers: flying left, flying right (also up and down).
    {"media/gfx1.bmp",  kFlyerWidth, kFlyerHeight,       6,     3,      2,        4,
     {{0, 1, 2, 1}, {3, 4, 3, 5}},
     1, kMarkerState},
};
// clang-format on

Pool GetPool(PoolKind kind) {
    switch (kind) {
        case kPoolPlayer:
            return {g_Player, kPlayerCount, &g_PoolDescriptions[kind]};
        case kPoolDebris:
            return {g_Debris, kDebrisCount, &g_PoolDescriptions[kind]};
        case kPoolCrawlers:
            return {g_Crawlers, kCrawlerCount, &g_PoolDescriptions[kind]};
        case kPoolWanderers:
            return {g_Wanderers, kWandererCount, &g_PoolDescriptions[kind]};
        case kPoolFlyers:
            return {g_Flyers, kFlyerCount, &g_PoolDescriptions[kind]};
    }
    return {nullptr, 0, nullptr};
}

namespace {

int32_t* Marker(const Pool& pool, GameObject& element) {
    switch (pool.description->marker) {
        case kMarkerState:
            return &element.state;
        case kMarkerInUseVar:
            return &element.vars[kDebrisInUse];
        case kMarkerNone:
            break;
    }
    return nullptr;
}

}  // namespace

int32_t IsInPlay(const Pool& pool, const GameObject& element) {
    switch (pool.description->marker) {
        case kMarkerState:
            return element.state;
        case kMarkerInUseVar:
            return element.vars[kDebrisInUse];
        case kMarkerNone:
            break;
    }
    return 1;
}

void SetUpPool(const Pool& pool) {
    const PoolDescription& d = *pool.description;
    GameObject& prototype = pool.elements[0];
    prototype.SetUp(0, 0, d.frameWidth, d.frameHeight, d.frameCount, AnimSequence | Visible,
                    g_Screen);
    Surface sheet;
    // A sheet that does not load leaves the frames blank; the game goes on.
    sheet.LoadBmp(d.sheetFile, g_Screen != nullptr ? g_Screen->GetFrontFormat() : kFormat565);
    for (int32_t i = 0; i < d.frameCount; ++i) {
        prototype.CutFrame(&sheet, i, i % d.columns, i / d.columns, -1);
    }
    for (int32_t s = 0; s < d.sequenceCount; ++s) {
        prototype.BuildSequence(s, d.entryCount, d.sequences[s]);
    }
    sheet.Destroy();
    prototype.SetTicksPerStep(d.ticksPerStep);
    for (int32_t i = 1; i < pool.count; ++i) {
        pool.elements[i].CopyFrom(prototype);
    }
}

GameObject* SpawnInPool(const Pool& pool, int32_t x, int32_t y) {
    for (int32_t i = 0; i < pool.count; ++i) {
        GameObject& element = pool.elements[i];
        int32_t* marker = Marker(pool, element);
        if (marker != nullptr && *marker == 0) {
            element.PlaceAt(x, y);
            *marker = 1;
            return &element;
        }
    }
    return nullptr;
}

void ClearPool(const Pool& pool) {
    for (int32_t i = 0; i < pool.count; ++i) {
        int32_t* marker = Marker(pool, pool.elements[i]);
        if (marker != nullptr) {
            *marker = 0;
        }
    }
}

void GetCameraPosition(int layer, int32_t& x, int32_t& y) {
    const MapLayer* map = g_Layers[layer];
    x = map != nullptr ? map->GetPositionX() : 0;
    y = map != nullptr ? map->GetPositionY() : 0;
}

void DrawPool(const Pool& pool) {
    if (g_Screen == nullptr) {
        return;
    }
    int32_t cameraX = 0;
    int32_t cameraY = 0;
    GetCameraPosition(kMainLayer, cameraX, cameraY);
    Surface* back = g_Screen->GetBack();
    for (int32_t i = 0; i < pool.count; ++i) {
        GameObject& element = pool.elements[i];
        if (IsInPlay(pool, element) != 0) {
            element.Draw(back, cameraX, cameraY);
        }
    }
}

void ReleasePool(const Pool& pool) {
    // Element 0 goes first and frees the pictures; the copies only reset.
    for (int32_t i = 0; i < pool.count; ++i) {
        pool.elements[i].Release();
    }
}
