// Tile attributes of the main layer, the eight probe points around an object, and
// the camera.
#pragma once

#include <cstdint>

struct GameObject;

enum TileAttribute : int32_t { Empty = 0, Solid = 1, Exit = 2, Hazard = 3, Sign = 4 };

constexpr int kTileAttributeCount = 36;
extern const TileAttribute g_TileAttributes[kTileAttributeCount];

// The attribute under probe point 0 ... 7 of the object's rectangle.
TileAttribute ProbeTile(const GameObject& object, int point);
// True when either of the two probe points meets a Solid tile.
bool ProbesMeetSolid(const GameObject& object, int pointA, int pointB);
// Keeps the camera inside the level.
void ClampCamera(int32_t& x, int32_t& y);
// Moves the three layers to (x, y) and slides the background.
void SetCamera(int32_t x, int32_t y);
