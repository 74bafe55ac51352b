// Reads a ProTracker module ("M.K." or "xCHN") and follows its order list the way
// a player does: speed and tempo (Fxx), pattern breaks (Dxx) and position jumps
// (Bxx), so a song's one pass, its loop and how much of it repeats can be told
// from the file alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ModCell {
    int period = 0, sample = 0, effect = 0, param = 0;
};

struct ModSample {
    std::string name;
    int length = 0, finetune = 0, volume = 0, loopStart = 0, loopLength = 0;  // bytes
    size_t dataOffset = 0;  // where the sample's bytes start in the file
};

struct ModFile {
    std::string title;
    int channels = 0;
    std::vector<int> order;
    std::vector<std::vector<ModCell>> patterns;  // 64 rows x channels cells each
    std::vector<ModSample> samples;              // 31 slots
    const ModCell& Cell(int pattern, int row, int channel) const {
        return patterns[pattern][row * channels + channel];
    }
};

// Throws std::runtime_error when the bytes are not a complete module.
ModFile ReadModFile(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadFileBytes(const std::string& path);

struct ModPass {
    double seconds = 0;               // from the start to where it ends or jumps back
    double loopSeconds = 0;           // the part that repeats: from the jump's target to the end
    int loopOrder = 0;                // the order entry it jumps back to (0 without a jump)
    bool jumps = false;               // it loops by a position jump, not by running off the end
    int playedOrders = 0;             // order entries in one pass
    int distinctPatterns = 0;         // patterns heard in one pass
    double orderRepeats = 0;          // share of the played entries whose pattern came before
    double barRepeats = 0;            // share of played 16-row channel bars heard before
    int instrumentsHeard = 0;         // distinct sample names some note plays
    std::vector<int> playedPatterns;  // the pattern of each entry, in play order
};

ModPass FollowOrder(const ModFile& mod);
