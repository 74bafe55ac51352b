// The tile attribute table of the main layer and the eight probe points just
// outside an object's rectangle, through which everything meets the level.
#include "game/world/probes.h"

#include "game/objects/game_object.h"
#include "game/world/world.h"

const TileAttribute g_TileAttributes[kTileAttributeCount] = {
    Empty, Empty, Empty, Empty, Sign,  Empty, Empty, Solid, Solid,  Solid,  Exit,  Empty,
    Empty, Solid, Solid, Solid, Empty, Empty, Empty, Solid, Solid,  Solid,  Empty, Empty,
    Empty, Empty, Hazard, Hazard, Empty, Empty, Hazard, Empty, Empty, Solid, Solid, Empty,
};

TileAttribute ProbeTile(const GameObject& object, int point)
{
    const int32_t left = object.x;
    const int32_t top = object.y;
    const int32_t right = object.x + object.width;    // first column outside
    const int32_t bottom = object.y + object.height;  // first row outside
    int32_t px = 0;
    int32_t py = 0;
    switch (point) {
    case 0: px = left;      py = top - 1;    break;
    case 1: px = right - 1; py = top - 1;    break;
    case 2: px = right;     py = top;        break;
    case 3: px = right;     py = bottom - 1; break;
    case 4: px = right - 1; py = bottom;     break;
    case 5: px = left;      py = bottom;     break;
    case 6: px = left - 1;  py = bottom - 1; break;
    case 7: px = left - 1;  py = top;        break;
    default: return Empty;
    }
    const MapLayer* main = g_Layers[kMainLayer];
    if (main == nullptr) {
        return Empty;
    }
    // Truncating division: the points just left of or above the level still meet
    // its first column or row.
    const int32_t tile = main->GetTile(px / kCellSize, py / kCellSize);
    if (tile < 0 || tile >= kTileAttributeCount) {
        return Empty;
    }
    return g_TileAttributes[tile];
}
