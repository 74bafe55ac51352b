// The tile attribute table of the main layer: the level's art is drawn to it.
#include "game/rules/tile_attributes.h"

const TileAttribute g_TileAttributes[kTileAttributeCount] = {
    Empty, Empty, Empty,  Empty,  Sign,  Empty, Empty,  Solid, Solid, Solid, Exit,  Empty,
    Empty, Solid, Solid,  Solid,  Empty, Empty, Empty,  Solid, Solid, Solid, Empty, Empty,
    Empty, Empty, Hazard, Hazard, Empty, Empty, Hazard, Empty, Empty, Solid, Solid, Empty,
};

TileAttribute AttributeOf(int32_t tile) {
    if (tile < 0 || tile >= kTileAttributeCount) {
        return Empty;
    }
    return g_TileAttributes[tile];
}
