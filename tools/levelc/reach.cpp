// Breadth first search, so the way found takes the fewest updates. States are packed into
// 64 bits; the keys are left, right or neither, and Up is pressed only for one update
// when the player could jump (holding it changes nothing).
//
// A large open level can hold tens of millions of states, so each one costs 13 bytes in
// deques (no copy when they grow) and 4 to 8 bytes in the table of state numbers: the
// search stays within about 800 MB at its state limit.
#include "tools/levelc/reach.h"

#include <algorithm>
#include <deque>

#include "tools/levelc/state_table.h"

namespace {

constexpr int kOutside = 256;  // how far beyond the level's sides the search follows

uint8_t PackKeys(const HeldKeys& k) {
    return static_cast<uint8_t>((k.left ? 1 : 0) | (k.right ? 2 : 0) | (k.up ? 4 : 0));
}

HeldKeys UnpackKeys(uint8_t k) {
    HeldKeys keys;
    keys.left = (k & 1) != 0;
    keys.right = (k & 2) != 0;
    keys.up = (k & 4) != 0;
    return keys;
}

}  // namespace

PlayerEvents StepPlayer(const TileGrid& main, SearchState& state, const HeldKeys& keys) {
    const PlayerKeys keyStates = KeyStatesOf(keys, state.held);
    state.held = keys;
    return MovePlayer(main, state.player, keyStates);
}

bool FindPlayerSpawn(const Level& level, int* column, int* row) {
    bool found = false;
    for (int i = 0; i < level.width; ++i) {
        for (int j = 0; j < level.height; ++j) {
            if (level.SpawnAt(i, j) == kSpawnPlayer) {
                *column = i;
                *row = j;
                found = true;
            }
        }
    }
    return found;
}

SearchResult SearchLevel(const Level& level, SearchGoal goal, const CreatureZones* zones,
                         size_t stateLimit) {
    SearchResult result;
    int column = 0, row = 0;
    if (!FindPlayerSpawn(level, &column, &row)) {
        result.failure = "the level has no player spawn";
        return result;
    }
    const TileGrid main = level.Main().Grid();
    const int minX = -kOutside;
    const int maxX = level.width * kCellSize + kOutside;
    const int minY = -kOutside;

    StateTable seen;
    std::deque<int32_t> parents;  // of each state by number: the state it was reached from
    std::deque<uint8_t> keysIn;   // and the keys held in that update
    result.visitedCells.assign(static_cast<size_t>(level.width) * level.height, false);
    auto visit = [&](const SearchState& state) {
        const PlayerState& s = state.player;
        const int c = s.x / kCellSize, r = s.y / kCellSize;
        if (s.x >= 0 && s.y >= 0 && c < level.width && r < level.height) {
            result.visitedCells[static_cast<size_t>(r) * level.width + c] = true;
        }
    };
    auto add = [&](const SearchState& s, int32_t parent, const HeldKeys& keys) {
        bool added = false;
        seen.Insert(PackStateExactly(s), &added);
        if (added) {
            visit(s);
            parents.push_back(parent);
            keysIn.push_back(PackKeys(keys));
        }
    };
    SearchState start;
    start.player = PlayerAtSpawn(column, row);
    add(start, -1, HeldKeys{});

    for (size_t next = 0; next < seen.size(); ++next) {
        const SearchState from = UnpackState(seen.At(static_cast<uint32_t>(next)));
        const bool canJump =
            !from.held.up && (from.player.motion == Standing || from.player.motion == Walking);
        for (int jump = 0; jump < (canJump ? 2 : 1); ++jump) {
            for (int walk = 0; walk < 3; ++walk) {
                HeldKeys keys;
                keys.left = walk == 1;
                keys.right = walk == 2;
                keys.up = jump == 1;
                SearchState s = from;
                const PlayerEvents r = StepPlayer(main, s, keys);
                if (r.hurt) {
                    continue;
                }
                if (zones != nullptr &&
                    zones->Overlaps(r.contactX, r.contactY, kPlayerWidth, kPlayerHeight)) {
                    continue;
                }
                const bool reached = goal == SearchGoal::kExit ? r.exit && !r.fellOut : r.fellOut;
                if (r.fellOut && !reached) {
                    continue;
                }
                if (reached) {
                    result.found = true;
                    result.statesVisited = seen.size();
                    result.keys.push_back(keys);
                    result.states.push_back(s.player);
                    for (int32_t n = static_cast<int32_t>(next); parents[n] >= 0; n = parents[n]) {
                        result.keys.push_back(UnpackKeys(keysIn[n]));
                        result.states.push_back(UnpackState(seen.At(n)).player);
                    }
                    std::reverse(result.keys.begin(), result.keys.end());
                    std::reverse(result.states.begin(), result.states.end());
                    return result;
                }
                if (s.player.x < minX || s.player.x > maxX || s.player.y < minY) {
                    continue;
                }
                add(s, static_cast<int32_t>(next), keys);
            }
        }
        if (seen.size() > stateLimit) {
            result.statesVisited = seen.size();
            result.failure = "the search gave up after " + std::to_string(stateLimit) +
                             " states without reaching the " +
                             (goal == SearchGoal::kExit ? "exit" : "bottom of the level");
            return result;
        }
    }
    result.statesVisited = seen.size();
    result.failure = goal == SearchGoal::kExit
                         ? "the exit cannot be reached from the player's spawn"
                         : "the player cannot fall out of the level";
    if (zones != nullptr) {
        result.failure += " without meeting a creature";
    }
    return result;
}
