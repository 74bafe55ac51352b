// The player states a search has met, each packed into 64 bits and numbered in the
// order it was first met.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "tools/levelc/reach.h"

// The 48 bits of a state: x and y (offset so that a fall beyond the level's sides still
// fits), the speeds, the motion and the keys held in the update before.
uint64_t PackState(const SearchState& state);
SearchState UnpackState(uint64_t packed);
// PackState, or std::logic_error for a state the 48 bits cannot hold: a fault of the
// search, not of the level.
uint64_t PackStateExactly(const SearchState& state);

// Packed states numbered 0, 1, ... in the order added: an open-addressing table of
// numbers, at most half full, over a deque of the states (no copy when it grows).
class StateTable {
  public:
    static constexpr uint32_t kNone = UINT32_MAX;

    StateTable();
    // The number of the state, added when it was not there; added tells which.
    uint32_t Insert(uint64_t packed, bool* added);
    // The number of the state, or kNone.
    uint32_t Find(uint64_t packed) const;
    uint64_t At(uint32_t number) const { return states_[number]; }
    size_t size() const { return states_.size(); }

  private:
    static size_t Home(uint64_t packed, size_t slots);
    void Grow();

    std::deque<uint64_t> states_;
    std::vector<uint32_t> slots_;  // number + 1; 0 is free
};
