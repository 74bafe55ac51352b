/*
 * Packs a player state into one integer and gives each distinct state a number, so that a search
 * can compare states cheaply and refer to them by index. PackState and UnpackState must mirror
 * each other bit for bit; PackStateExactly proves that for each state by a round trip. The table
 * hashes the packed value to a slot, and the slot leads to the entry in states_, whose index is
 * the state's number.
 */
#include "tools/levelc/state_table.h"

#include <stdexcept>

namespace {

constexpr int kPositionOffset = 8192;  // a fall past the level's sides stays in range
// Eighteen bits, so with the offset a coordinate can run from -8192 to 253951.
constexpr uint64_t kPositionMask = 0x3FFFF;

uint8_t PackHeld(const HeldKeys& k) {
    return static_cast<uint8_t>((k.left ? 1 : 0) | (k.right ? 2 : 0) | (k.up ? 4 : 0));
}

}  // namespace

uint64_t PackState(const SearchState& s) {
    const PlayerState& p = s.player;
    const uint64_t x = static_cast<uint64_t>(p.x + kPositionOffset) & kPositionMask;
    const uint64_t y = static_cast<uint64_t>(p.y + kPositionOffset) & kPositionMask;
    // The speeds -kWalkSpeed, 0 and kWalkSpeed become 0, 1 and 2, which keeps the field free of
    // negative numbers.
    const uint64_t vx = static_cast<uint64_t>(p.vx / kWalkSpeed + 1) & 0x3;
    const uint64_t vy = static_cast<uint64_t>(p.vy - kJumpSpeed) & 0x1F;
    const uint64_t motion = static_cast<uint64_t>(p.motion) & 0x3;
    return x | y << 18 | vx << 36 | vy << 38 | motion << 43 |
           static_cast<uint64_t>(PackHeld(s.held)) << 45;
}

SearchState UnpackState(uint64_t packed) {
    SearchState s;
    PlayerState& p = s.player;
    p.x = static_cast<int>(packed & kPositionMask) - kPositionOffset;
    p.y = static_cast<int>(packed >> 18 & kPositionMask) - kPositionOffset;
    p.vx = (static_cast<int>(packed >> 36 & 0x3) - 1) * kWalkSpeed;
    p.vy = static_cast<int>(packed >> 38 & 0x1F) + kJumpSpeed;
    p.motion = static_cast<int>(packed >> 43 & 0x3);
    s.held.left = (packed >> 45 & 1) != 0;
    s.held.right = (packed >> 46 & 1) != 0;
    s.held.up = (packed >> 47 & 1) != 0;
    return s;
}

uint64_t PackStateExactly(const SearchState& s) {
    const uint64_t packed = PackState(s);
    const SearchState back = UnpackState(packed);
    // The masks in PackState drop high bits silently: x = 253952 would come back as -8192 and be
    // taken for another state.
    if (back.player.x != s.player.x || back.player.y != s.player.y ||
        back.player.vx != s.player.vx || back.player.vy != s.player.vy ||
        back.player.motion != s.player.motion || PackHeld(back.held) != PackHeld(s.held)) {
        throw std::logic_error("a player state outside the ranges the search packs");
    }
    return packed;
}

// The slot count must stay a power of two, since slots - 1 serves as the mask for wrapping.
StateTable::StateTable() : slots_(1u << 12, 0) {}

size_t StateTable::Home(uint64_t packed, size_t slots) {
    uint64_t h = packed * 0x9E3779B97F4A7C15ull;
    // The mask below keeps only low bits, so the high bits that the multiplication mixed are
    // folded down into them.
    h ^= h >> 29;
    return static_cast<size_t>(h) & (slots - 1);
}

uint32_t StateTable::Insert(uint64_t packed, bool* added) {
    // Keeps at least half the slots free, so probing always meets a free one and ends. With 4096
    // slots the table grows once 2048 states are stored.
    if ((states_.size() + 1) * 2 > slots_.size()) {
        Grow();
    }
    for (size_t i = Home(packed, slots_.size());; i = (i + 1) & (slots_.size() - 1)) {
        if (slots_[i] == 0) {
            states_.push_back(packed);
            // The size after the push is the number plus 1, so state 0 is not mistaken for a free
            // slot.
            slots_[i] = static_cast<uint32_t>(states_.size());
            *added = true;
            return slots_[i] - 1;
        }
        if (states_[slots_[i] - 1] == packed) {
            *added = false;
            return slots_[i] - 1;
        }
    }
}

uint32_t StateTable::Find(uint64_t packed) const {
    for (size_t i = Home(packed, slots_.size());; i = (i + 1) & (slots_.size() - 1)) {
        if (slots_[i] == 0) {
            return kNone;
        }
        if (states_[slots_[i] - 1] == packed) {
            return slots_[i] - 1;
        }
    }
}

void StateTable::Grow() {
    std::vector<uint32_t> bigger(slots_.size() * 2, 0);
    for (uint32_t value : slots_) {
        if (value != 0) {
            // Only slots move; states_ is untouched, so numbers handed out earlier stay valid. The
            // states are distinct, so no comparison is needed.
            size_t i = Home(states_[value - 1], bigger.size());
            while (bigger[i] != 0) {
                i = (i + 1) & (bigger.size() - 1);
            }
            bigger[i] = value;
        }
    }
    slots_.swap(bigger);
}
