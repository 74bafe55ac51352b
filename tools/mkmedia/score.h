// The text score of a music module, parsed into patterns of cells. The format is
// described in module.h.
#pragma once

#include <array>
#include <string>
#include <vector>

constexpr int kScoreRows = 64;
constexpr int kScoreChannels = 8;
constexpr int kScoreSlots = 31;

struct Cell {
    int period = 0;
    int sample = 0;
    int effect = 0;
    int param = 0;
};

using Pattern = std::array<std::vector<Cell>, kScoreChannels>;

struct Slot {
    std::string kind;
    int volume = 0;
};

struct Score {
    std::string title;
    int speed = 6;
    int tempo = 125;
    int swing = 0;                        // ticks the even rows take from the odd ones (a shuffle)
    std::array<int, kScoreChannels> pan;  // E8x positions 0 (left) ... 15; -1: the default
    std::array<Slot, kScoreSlots + 1> slots;  // 1-based
    std::vector<Pattern> patterns;
    std::vector<int> order;
    int loopOrder = -1;  // the order entry the song jumps back to; -1: it runs off the end
    Score() { pan.fill(-1); }
};

// Throws std::runtime_error naming the score and line on any error.
Score ParseScore(const std::string& text, const std::string& name);
