// The probe points as offsets from an object's rectangle, and the tiles under them.
#include "game/rules/probes.h"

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

TileAttribute ProbeTile(const TileGrid& main, const Body& body, int point) {
    if (point < 0 || point >= kProbeCount) {
        return Empty;
    }
    const ProbePoint& p = kProbePoints[point];
    const int32_t px = body.x + p.widths * body.width + p.dx;
    const int32_t py = body.y + p.heights * body.height + p.dy;
    // Truncating division: the points just left of or above the level still meet
    // its first column or row.
    return AttributeOf(main.GetTile(px / kCellSize, py / kCellSize));
}

bool ProbesMeetSolid(const TileGrid& main, const Body& body, ProbePair side) {
    return ProbeTile(main, body, side.first) == Solid ||
           ProbeTile(main, body, side.second) == Solid;
}
