// Bar rhythms as 16-bit masks of note onsets.
#include "tools/audio/bar_rhythms.h"

#include <algorithm>
#include <map>

namespace {

// Tallies the onset masks of one channel's bars over a pass, then derives the number of different
// masks and the commonest one's share.
constexpr int kBarRows = 16;
constexpr int kPatternRows = 64;

}  // namespace

BarRhythms CountBarRhythms(const ModFile& mod, const ModPass& pass, int channel) {
    std::map<unsigned, int> count;
    BarRhythms r;
    for (int p : pass.playedPatterns) {
        for (int bar = 0; bar < kPatternRows; bar += kBarRows) {
            unsigned mask = 0;
            for (int row = 0; row < kBarRows; ++row) {
                if (mod.Cell(p, bar + row, channel).period) {
                    // Row 0 is the lowest bit: notes on rows 0, 4, 8 and 12 give 0x1111.
                    mask |= 1u << row;
                }
            }
            // Silent bars count neither as a rhythm nor in the share.
            if (mask) {
                ++count[mask];
                ++r.bars;
            }
        }
    }
    r.distinct = static_cast<int>(count.size());
    int top = 0;
    for (const auto& c : count) {
        top = std::max(top, c.second);
    }
    r.topShare = r.bars ? static_cast<double>(top) / r.bars : 0;
    return r;
}
