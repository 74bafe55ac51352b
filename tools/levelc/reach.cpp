// Breadth first search, so the way found takes the fewest updates. States are packed into
// 64 bits; the keys are left, right or neither, and Up is pressed only for one update
// when the player could jump (holding it changes nothing).
#include "tools/levelc/reach.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr int kOutside = 256;        // how far beyond the level's sides the search follows
constexpr size_t kStateLimit = 20000000;

struct Node {
    PlayerState state;
    int32_t parent;
    PlayerKeys keys;
};

uint64_t Pack(const PlayerState& s) {
    const uint64_t x = static_cast<uint64_t>(s.x + 1024) & 0x3FFFF;
    const uint64_t y = static_cast<uint64_t>(s.y + 1024) & 0x3FFFF;
    const uint64_t vx = static_cast<uint64_t>(s.vx / 4 + 1) & 0x3;
    const uint64_t vy = static_cast<uint64_t>(s.vy + 12) & 0x1F;
    const uint64_t motion = static_cast<uint64_t>(s.motion) & 0x3;
    const uint64_t keys = (s.leftDown ? 1u : 0u) | (s.rightDown ? 2u : 0u) | (s.upDown ? 4u : 0u);
    return x | y << 18 | vx << 36 | vy << 38 | motion << 43 | keys << 45;
}

}  // namespace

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

SearchResult SearchLevel(const Level& level, SearchGoal goal, const CreatureZones* zones) {
    SearchResult result;
    int column = 0, row = 0;
    if (!FindPlayerSpawn(level, &column, &row)) {
        result.failure = "the level has no player spawn";
        return result;
    }
    const TileLayer& main = level.Main();
    const int minX = -kOutside;
    const int maxX = level.width * kCellSize + kOutside;
    const int minY = -kOutside;

    std::vector<Node> nodes;
    std::unordered_set<uint64_t> seen;
    result.visitedCells.assign(static_cast<size_t>(level.width) * level.height, false);
    auto visit = [&](const PlayerState& s) {
        const int c = s.x / kCellSize, r = s.y / kCellSize;
        if (s.x >= 0 && s.y >= 0 && c < level.width && r < level.height) {
            result.visitedCells[static_cast<size_t>(r) * level.width + c] = true;
        }
    };
    const PlayerState start = SpawnState(column, row);
    nodes.push_back({start, -1, {}});
    seen.insert(Pack(start));

    for (size_t next = 0; next < nodes.size(); ++next) {
        const PlayerState from = nodes[next].state;
        const bool canJump = !from.upDown && (from.motion == kStanding || from.motion == kWalking);
        for (int jump = 0; jump < (canJump ? 2 : 1); ++jump) {
            for (int walk = 0; walk < 3; ++walk) {
                PlayerKeys keys;
                keys.left = walk == 1;
                keys.right = walk == 2;
                keys.up = jump == 1;
                PlayerState s = from;
                const StepResult r = StepPlayer(main, s, keys);
                if (r.hurt) {
                    continue;
                }
                if (zones != nullptr &&
                    zones->Overlaps(r.contactX, r.contactY, kPlayerWidth, kPlayerHeight)) {
                    continue;
                }
                const bool reached = goal == SearchGoal::kExit ? r.exitReached && !r.fellOut
                                                               : r.fellOut;
                if (r.fellOut && !reached) {
                    continue;
                }
                if (reached) {
                    result.found = true;
                    result.statesVisited = nodes.size();
                    result.keys.push_back(keys);
                    result.states.push_back(s);
                    for (int32_t n = static_cast<int32_t>(next); nodes[n].parent >= 0;
                         n = nodes[n].parent) {
                        result.keys.push_back(nodes[n].keys);
                        result.states.push_back(nodes[n].state);
                    }
                    std::reverse(result.keys.begin(), result.keys.end());
                    std::reverse(result.states.begin(), result.states.end());
                    return result;
                }
                if (s.x < minX || s.x > maxX || s.y < minY) {
                    continue;
                }
                if (seen.insert(Pack(s)).second) {
                    visit(s);
                    nodes.push_back({s, static_cast<int32_t>(next), keys});
                }
            }
        }
        if (nodes.size() > kStateLimit) {
            result.failure = "the search gave up after " + std::to_string(kStateLimit) + " states";
            return result;
        }
    }
    result.statesVisited = nodes.size();
    result.failure = goal == SearchGoal::kExit
                         ? "the exit cannot be reached from the player's spawn"
                         : "the player cannot fall out of the level";
    if (zones != nullptr) {
        result.failure += " without meeting a creature";
    }
    return result;
}
