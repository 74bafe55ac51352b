// The proof that a level holds no trap: every state a player can reach from the spawn,
// with any of the three keys held or not in every update and moved by the game's own
// rules, can still reach the exit or still die. A Hazard counts as a death: a player who
// can always touch one again loses every life in the end. Creatures are left out; they
// hurt, and a stomp's bounce only opens more ways.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/levelc/level.h"
#include "tools/levelc/reach.h"
#include "tools/levelc/state_table.h"

// What one update from a state leads to.
enum class StepOutcome {
    kMove,     // on to another state
    kHurt,     // on to another state, through a Hazard
    kExit,     // the level is finished
    kFellOut,  // the player is below the level
};

// The update with the keys of number k (left 1, right 2, up 4) from state; next holds
// the state it leads to.
StepOutcome StepFrom(const TileGrid& main, const SearchState& state, int k, SearchState* next,
                     PlayerEvents* events = nullptr);
HeldKeys KeysOfNumber(int k);
constexpr int kKeyChoices = 8;

// Every state reached from the spawn, numbered in breadth-first order, so the way the
// search first found to each is a shortest one.
struct ReachableStates {
    StateTable states;
    std::vector<uint32_t> parent;     // the state it was first reached from; kNone at the spawn
    std::vector<uint8_t> parentKeys;  // the key number of that update
    std::vector<uint8_t> canExit;     // 1 when some keys lead from it to the exit
    std::vector<uint8_t> canDie;      // 1 when some keys lead from it to a death or a Hazard
};

// The limit of states explored (about 40 bytes each, the reverse edges included).
constexpr size_t kProofStateLimit = 16000000;

// Explores the level from its spawn and marks which states can still exit or die.
// Throws std::runtime_error when the level has no spawn or holds more states than the
// limit.
ReachableStates ExploreLevel(const Level& level, size_t stateLimit = kProofStateLimit);

// The keys of every update from the spawn to the state of that number.
std::vector<HeldKeys> KeysTo(const ReachableStates& reach, uint32_t number);

// The keys as a design plan: "R*119 RU R*20 -*3 ..." (L, R, U held; - none).
std::string PlanOf(const std::vector<HeldKeys>& keys);

struct Trap {
    bool found = false;
    size_t states = 0;  // how many reachable states are traps
    SearchState state;  // the one reached in the fewest updates
    std::vector<HeldKeys> keys;
};

// The trap the fewest updates away from the spawn, if there is one.
Trap FindTrap(const ReachableStates& reach);
