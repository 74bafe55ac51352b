// Breadth first search, so the way found takes the fewest updates. States are packed into
// 64 bits; the keys are left, right or neither, and Up is pressed only for one update
// when the player could jump (holding it changes nothing).
//
// A large open level can hold tens of millions of states, so each one costs 16 bytes in a
// deque (no copy when it grows) and 4 to 8 bytes in an open-addressing table of node
// indices: the search stays within about 800 MB at its state limit.
#include "tools/levelc/reach.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace {

constexpr int kOutside = 256;  // how far beyond the level's sides the search follows

struct Node {
    uint64_t state;  // packed
    int32_t parent;
    uint8_t keys;  // left 1, right 2, up 4
};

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

uint64_t Pack(const SearchState& s) {
    const PlayerState& p = s.player;
    const uint64_t x = static_cast<uint64_t>(p.x + 1024) & 0x3FFFF;
    const uint64_t y = static_cast<uint64_t>(p.y + 1024) & 0x3FFFF;
    const uint64_t vx = static_cast<uint64_t>(p.vx / kWalkSpeed + 1) & 0x3;
    const uint64_t vy = static_cast<uint64_t>(p.vy - kJumpSpeed) & 0x1F;
    const uint64_t motion = static_cast<uint64_t>(p.motion) & 0x3;
    const uint64_t keys = PackKeys(s.held);
    return x | y << 18 | vx << 36 | vy << 38 | motion << 43 | keys << 45;
}

SearchState Unpack(uint64_t packed) {
    SearchState s;
    PlayerState& p = s.player;
    p.x = static_cast<int>(packed & 0x3FFFF) - 1024;
    p.y = static_cast<int>(packed >> 18 & 0x3FFFF) - 1024;
    p.vx = (static_cast<int>(packed >> 36 & 0x3) - 1) * kWalkSpeed;
    p.vy = static_cast<int>(packed >> 38 & 0x1F) + kJumpSpeed;
    p.motion = static_cast<int>(packed >> 43 & 0x3);
    s.held = UnpackKeys(static_cast<uint8_t>(packed >> 45 & 0x7));
    return s;
}

bool SameState(const SearchState& a, const SearchState& b) {
    return a.player.x == b.player.x && a.player.y == b.player.y && a.player.vx == b.player.vx &&
           a.player.vy == b.player.vy && a.player.motion == b.player.motion &&
           PackKeys(a.held) == PackKeys(b.held);
}

// The states seen so far: slot values are node index + 1 (0 is free), the table at most
// half full.
class SeenStates {
  public:
    explicit SeenStates(const std::deque<Node>& nodes) : nodes_(nodes), slots_(1u << 12, 0) {}

    // True when the state was not seen before; then node index `node` stands for it.
    bool Insert(uint64_t state, uint32_t node) {
        if ((count_ + 1) * 2 > slots_.size()) {
            Grow();
        }
        for (size_t i = Home(state, slots_.size());; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i] == 0) {
                slots_[i] = node + 1;
                ++count_;
                return true;
            }
            if (nodes_[slots_[i] - 1].state == state) {
                return false;
            }
        }
    }

  private:
    static size_t Home(uint64_t state, size_t size) {
        uint64_t h = state * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
        return static_cast<size_t>(h) & (size - 1);
    }
    void Grow() {
        std::vector<uint32_t> bigger(slots_.size() * 2, 0);
        for (uint32_t value : slots_) {
            if (value != 0) {
                size_t i = Home(nodes_[value - 1].state, bigger.size());
                while (bigger[i] != 0) {
                    i = (i + 1) & (bigger.size() - 1);
                }
                bigger[i] = value;
            }
        }
        slots_.swap(bigger);
    }

    const std::deque<Node>& nodes_;
    std::vector<uint32_t> slots_;
    size_t count_ = 0;
};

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

    std::deque<Node> nodes;
    SeenStates seen(nodes);
    result.visitedCells.assign(static_cast<size_t>(level.width) * level.height, false);
    auto visit = [&](const SearchState& state) {
        const PlayerState& s = state.player;
        const int c = s.x / kCellSize, r = s.y / kCellSize;
        if (s.x >= 0 && s.y >= 0 && c < level.width && r < level.height) {
            result.visitedCells[static_cast<size_t>(r) * level.width + c] = true;
        }
    };
    // Adds the state when it is new; a state the packing cannot hold is a fault of the
    // motion model, not of the level.
    auto add = [&](const SearchState& s, int32_t parent, const HeldKeys& keys) {
        const uint64_t packed = Pack(s);
        if (!SameState(Unpack(packed), s)) {
            throw std::logic_error("a player state outside the ranges the search packs");
        }
        if (seen.Insert(packed, static_cast<uint32_t>(nodes.size()))) {
            visit(s);
            nodes.push_back({packed, parent, PackKeys(keys)});
        }
    };
    SearchState start;
    start.player = PlayerAtSpawn(column, row);
    nodes.push_back({Pack(start), -1, 0});
    seen.Insert(nodes.back().state, 0);

    for (size_t next = 0; next < nodes.size(); ++next) {
        const SearchState from = Unpack(nodes[next].state);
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
                    result.statesVisited = nodes.size();
                    result.keys.push_back(keys);
                    result.states.push_back(s.player);
                    for (int32_t n = static_cast<int32_t>(next); nodes[n].parent >= 0;
                         n = nodes[n].parent) {
                        result.keys.push_back(UnpackKeys(nodes[n].keys));
                        result.states.push_back(Unpack(nodes[n].state).player);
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
        if (nodes.size() > stateLimit) {
            result.statesVisited = nodes.size();
            result.failure = "the search gave up after " + std::to_string(stateLimit) +
                             " states without reaching the " +
                             (goal == SearchGoal::kExit ? "exit" : "bottom of the level");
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
