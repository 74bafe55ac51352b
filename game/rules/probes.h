// The eight probe points just outside an object's rectangle, through which the player,
// the creatures and the debris meet the main layer.
#pragma once

#include <cstdint>

#include "game/rules/tile_attributes.h"
#include "game/rules/tile_grid.h"

// An object's rectangle in world pixels.
struct Body {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The eight probe points lie one pixel outside the rectangle, two on each side,
// clockwise from the top-left: 0 1 above, 2 3 right, 4 5 below, 6 7 left.
constexpr int kProbeCount = 8;
constexpr int kRightFootProbe = 4;  // below the bottom edge, right end
constexpr int kLeftFootProbe = 5;   // below the bottom edge, left end

// The two probe points of one side, in the order they are looked at.
struct ProbePair {
    int first;
    int second;
};
constexpr ProbePair kHeadProbes = {0, 1};                             // above, left then right
constexpr ProbePair kRightProbes = {2, 3};                            // right, top then bottom
constexpr ProbePair kFeetProbes = {kLeftFootProbe, kRightFootProbe};  // below, left then right
constexpr ProbePair kLeftProbes = {7, 6};                             // left, top then bottom

// The attribute under probe point 0 ... 7 of the body; Empty for any other point.
TileAttribute ProbeTile(const TileGrid& main, const Body& body, int point);
// True when either probe point of the side meets a Solid tile.
bool ProbesMeetSolid(const TileGrid& main, const Body& body, ProbePair side);
