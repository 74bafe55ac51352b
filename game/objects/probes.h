// Tile attributes of the main layer and the eight probe points around an object,
// through which every object meets the level.
#pragma once

#include <cstdint>

struct GameObject;

enum TileAttribute : int32_t { Empty = 0, Solid = 1, Exit = 2, Hazard = 3, Sign = 4 };

constexpr int kTileAttributeCount = 36;
extern const TileAttribute g_TileAttributes[kTileAttributeCount];

// The eight probe points lie one pixel outside an object's rectangle, two on each
// side, clockwise from the top-left: 0 1 above, 2 3 right, 4 5 below, 6 7 left.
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

// The attribute under probe point 0 ... 7 of the object's rectangle.
TileAttribute ProbeTile(const GameObject& object, int point);
// True when either probe point of the side meets a Solid tile.
bool ProbesMeetSolid(const GameObject& object, ProbePair side);
