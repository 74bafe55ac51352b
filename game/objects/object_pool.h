// The pattern every object array follows: element 0 is the prototype that owns the
// kind's pictures and is copied into the others; spawning takes the first free
// element; clearing frees them all. The kinds differ only by a description.
#pragma once

#include <cstdint>

#include "game/objects/game_object.h"

constexpr int kPoolMaxSequences = 8;
constexpr int kPoolMaxEntries = 4;

// Where an element keeps its in-use marker.
enum PoolMarker : int32_t { kMarkerNone, kMarkerState, kMarkerInUseVar };

struct PoolDescription {
    const char* sheetFile;
    int32_t frameWidth;
    int32_t frameHeight;
    int32_t frameCount;
    int32_t columns;
    int32_t sequenceCount;
    int32_t entryCount;  // every sequence of a kind is built with this many entries
    int32_t sequences[kPoolMaxSequences][kPoolMaxEntries];
    int32_t ticksPerStep;
    PoolMarker marker;
};

enum PoolKind : int32_t { kPoolPlayer, kPoolDebris, kPoolCrawlers, kPoolWanderers, kPoolFlyers };
constexpr int kPoolKindCount = 5;

extern const PoolDescription g_PoolDescriptions[kPoolKindCount];

struct Pool {
    GameObject* elements;
    int32_t count;
    const PoolDescription* description;
};

Pool GetPool(PoolKind kind);

// The element's in-use marker (state or vars[0]); the player has none and reads 1.
int32_t IsInPlay(const Pool& pool, const GameObject& element);
// Builds the prototype from the sheet and copies it into every other element.
void SetUpPool(const Pool& pool);
// The first free element placed at (x, y) and marked in play; none when all are in use.
GameObject* SpawnInPool(const Pool& pool, int32_t x, int32_t y);
void ClearPool(const Pool& pool);
// Draws the elements in play into the back buffer at the camera position.
void DrawPool(const Pool& pool);
void ReleasePool(const Pool& pool);

// The camera position for drawing: the position of the given map layer, (0, 0)
// before any level has loaded.
void GetCameraPosition(int layer, int32_t& x, int32_t& y);
