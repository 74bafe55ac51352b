// The tile attribute table of the main layer and the eight probe points just
// outside an object's rectangle, through which everything meets the level.
#include "game/objects/probes.h"

#include "game/objects/game_object.h"
#include "game/world/world.h"

const TileAttribute g_TileAttributes[kTileAttributeCount] = {
    Empty, Empty, Empty,  Empty,  Sign,  Empty, Empty,  Solid, Solid, Solid, Exit,  Empty,
    Empty, Solid, Solid,  Solid,  Empty, Empty, Empty,  Solid, Solid, Solid, Empty, Empty,
    Empty, Empty, Hazard, Hazard, Empty, Empty, Hazard, Empty, Empty, Solid, Solid, Empty,
};

namespace {

// Each probe point as x + widths * w + dx, y + heights * h + dy: one pixel outside
// the rectangle, two points per side, clockwise from the top-left.
struct ProbePoint {
    int32_t widths, dx, heights, dy;
};

constexpr ProbePoint kProbePoints[kProbeCount] = {
    {0, 0, 0, -1},   // 0 above, left end
    {1, -1, 0, -1},  // 1 above, right end
    {1, 0, 0, 0},    // 2 right, top end
    {1, 0, 1, -1},   // 3 right, bottom end
    {1, -1, 1, 0},   // 4 below, right end
    {0, 0, 1, 0},    // 5 below, left end
    {0, -1, 1, -1},  // 6 left, bottom end
    {0, -1, 0, 0},   // 7 left, top end
};

}  // namespace

TileAttribute ProbeTile(const GameObject& object, int point) {
    if (point < 0 || point >= kProbeCount) {
        return Empty;
    }
    const ProbePoint& p = kProbePoints[point];
    const int32_t px = object.x + p.widths * object.width + p.dx;
    const int32_t py = object.y + p.heights * object.height + p.dy;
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

bool ProbesMeetSolid(const GameObject& object, ProbePair side) {
    return ProbeTile(object, side.first) == Solid || ProbeTile(object, side.second) == Solid;
}
