// Interleaved rounds of timed frames: every contender draws a short batch of frames
// in every round, in an order shuffled afresh each round, and each step of its
// frame (a piece) is timed on its own. The machine is shared, so load must fall on
// both sides of every ratio alike; ratios are therefore taken within a round.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "bench/frame_floors.h"
#include "bench/frame_scene.h"
#include "bench/spread.h"

// The cache state a frame starts in.
enum class CacheState {
    // As in the game loop: right after the upload of the frame before, which is
    // the last step of every frame.
    kGameLoop,
    // The second-level cache emptied before the frame.
    kCold,
};

struct Contender {
    std::string name;
    CacheState state;
    // The frame, one step per piece in the game's order; a missing step is empty.
    std::array<std::function<void()>, kPieceCount> steps;
    // Microseconds per frame for each step, one entry per round.
    std::vector<std::array<double, kPieceCount>> rounds;
};

struct RoundsPlan {
    int rounds;
    int framesPerRound;  // timed, after one untimed frame that sets the state
};

void RunRounds(const RoundsPlan& plan, CacheEmptier* emptier, std::vector<Contender>* contenders);

// Per-round sums of steps first ... last (inclusive) of a contender.
std::vector<double> StepTimes(const Contender& contender, Piece first, Piece last);
// a[i] / b[i] for every round.
std::vector<double> Ratios(const std::vector<double>& a, const std::vector<double>& b);
