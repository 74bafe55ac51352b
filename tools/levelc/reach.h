// The search for a way through a level: breadth first over the player's exact states,
// one update per step, with the keys the user can hold in each update.
#pragma once

#include <string>
#include <vector>

#include "game/rules/player_move.h"
#include "tools/levelc/creature_zones.h"

enum class SearchGoal {
    kExit,     // an update in which a leading probe meets an Exit tile
    kFallOut,  // an update in which the player falls below the level (to show a death)
};

struct SearchResult {
    bool found = false;
    std::vector<HeldKeys> keys;       // the keys of every update, the last one reaches the goal
    std::vector<PlayerState> states;  // the state after each update
    size_t statesVisited = 0;
    std::string failure;             // why nothing was found
    std::vector<bool> visitedCells;  // level cells that held the player's top-left corner
};

// The cell the game spawns the player in (the last code 1 in column order), or false.
bool FindPlayerSpawn(const Level& level, int* column, int* row);

// What decides the player's later updates: its state and the keys it held in the
// update before (the KeyStates of the next one come from them).
struct SearchState {
    PlayerState player;
    HeldKeys held;
};

// One update of the game's player rules with the keys held in it; the state moves on.
PlayerEvents StepPlayer(const TileGrid& main, SearchState& state, const HeldKeys& keys);

// The states a search looks at before it gives up (about 800 MB of memory at most).
constexpr size_t kSearchStateLimit = 20000000;

// Searches from the player's spawn. Hazards are never touched and the player never
// falls out on the way; with zones, the player never shares a pixel with a place a
// creature can be. Gives up, with the reason in failure, after stateLimit states.
SearchResult SearchLevel(const Level& level, SearchGoal goal, const CreatureZones* zones,
                         size_t stateLimit = kSearchStateLimit);
