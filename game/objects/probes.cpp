// The objects meet the loaded main layer through the rules' probes.
#include "game/objects/probes.h"

#include "game/objects/game_object.h"
#include "game/world/world.h"

// Joins game objects to the rules' probes; the grid is fetched anew on each call, so it follows
// the layer g_Layers holds.
TileGrid MainLayerGrid() {
    const MapLayer* main = g_Layers[kMainLayer];
    return main != nullptr ? main->Grid() : TileGrid{};
}

Body BodyOf(const GameObject& object) {
    return {object.x, object.y, object.width, object.height};
}

TileAttribute ProbeTile(const GameObject& object, int point) {
    // The three-argument overload is the rules' own, so this does not call itself.
    return ProbeTile(MainLayerGrid(), BodyOf(object), point);
}

bool ProbesMeetSolid(const GameObject& object, ProbePair side) {
    return ProbesMeetSolid(MainLayerGrid(), BodyOf(object), side);
}
