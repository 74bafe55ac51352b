// The rules' probes (game/rules/probes.h) for the game's objects: the eight points
// around a GameObject's rectangle on the loaded main layer.
#pragma once

#include "game/rules/probes.h"

struct GameObject;

// The main layer as the rules read it; an empty grid (every tile Empty) before any
// level has loaded.
TileGrid MainLayerGrid();
// The object's rectangle.
Body BodyOf(const GameObject& object);

// The attribute under probe point 0 ... 7 of the object's rectangle.
TileAttribute ProbeTile(const GameObject& object, int point);
// True when either probe point of the side meets a Solid tile.
bool ProbesMeetSolid(const GameObject& object, ProbePair side);
