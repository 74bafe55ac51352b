// The score compiler: parses a text score and writes a ProTracker module.
#include "tools/mkmedia/module.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "tools/mkmedia/instruments.h"
#include "tools/mkmedia/score.h"

namespace {

constexpr int kRows = kScoreRows;
constexpr int kChannels = kScoreChannels;
constexpr int kSlots = kScoreSlots;

void PutName(std::vector<uint8_t>& out, const std::string& s, size_t width) {
    for (size_t i = 0; i < width; ++i) {
        out.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
    }
}

// Writes the effect into a cell whose effect column is free; false if it is not.
bool PutEffect(Cell& c, int effect, int param) {
    if (c.effect != 0 || c.param != 0) {
        return false;
    }
    c.effect = effect;
    c.param = param;
    return true;
}

void PutU16(std::vector<uint8_t>& out, int v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v & 0xFF));
}

// Play time of the order list: rows at speed ticks of 2.5 / tempo seconds each,
// following the speed and tempo effects and pattern breaks (Dxx). `loopStart`
// gets the time at which the order entry the song loops to begins.
double PlaySeconds(const Score& s, double* loopStart) {
    double seconds = 0;
    int speed = s.speed + s.swing, tempo = s.tempo;
    for (size_t o = 0; o < s.order.size(); ++o) {
        if (static_cast<int>(o) == std::max(0, s.loopOrder)) {
            *loopStart = seconds;
        }
        const Pattern& p = s.patterns[s.order[o]];
        for (int row = 0; row < kRows; ++row) {
            bool brk = false;
            for (int ch = 0; ch < kChannels; ++ch) {
                const Cell& c = p[ch][row];
                if (c.effect == 0xF && c.param > 0) {
                    (c.param < 0x20 ? speed : tempo) = c.param;
                }
                brk = brk || c.effect == 0xD || c.effect == 0xB;
            }
            seconds += speed * 2.5 / tempo;
            if (brk) {
                break;
            }
        }
    }
    return seconds;
}

// A song with a loop mark jumps from the last row of its last pattern to the
// entry after the mark (Bxx), so its intro plays once and the loop has no seam.
void PlaceLoopJump(Score& s, const std::string& name) {
    if (s.loopOrder < 0) {
        return;
    }
    const int last = s.order.back();
    if (std::count(s.order.begin(), s.order.end(), last) > 1) {
        throw std::runtime_error(name +
                                 ": the last pattern in the order carries the loop jump, "
                                 "so it may play only there");
    }
    for (int ch = kChannels - 1; ch >= 0; --ch) {
        if (PutEffect(s.patterns[last][ch][kRows - 1], 0xB, s.loopOrder)) {
            return;
        }
    }
    throw std::runtime_error(name + ": the last row needs a free effect column for the loop jump");
}

// Speed and tempo go on the first row of the first pattern played, in channels
// whose effect column is free there; first in those that do not need the row
// for their pan (a note there with a pan to set before it).
void PlaceSpeedAndTempo(Score& s, const std::string& name) {
    Pattern& first = s.patterns[s.order[0]];
    int placed = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int ch = 0; ch < kChannels && placed < 2; ++ch) {
            const bool needsRow = s.pan[ch] >= 0 && first[ch][0].period;
            if (needsRow == (pass == 1) &&
                PutEffect(first[ch][0], 0xF, placed == 0 ? s.speed + s.swing : s.tempo)) {
                ++placed;
            }
        }
    }
    if (placed < 2) {
        throw std::runtime_error(name + ": the first row needs two free effect columns");
    }
}

// A channel's starting position (E8x) goes into its first free effect column in
// the first pattern played, at or before its first note there. The position
// holds from then on, through the loop, until the score sets another.
void PlacePans(Score& s, const std::string& name) {
    Pattern& first = s.patterns[s.order[0]];
    for (int ch = 0; ch < kChannels; ++ch) {
        if (s.pan[ch] < 0) {
            continue;
        }
        bool placed = false;
        for (int row = 0; row < kRows && !placed; ++row) {
            placed = PutEffect(first[ch][row], 0xE, 0x80 | s.pan[ch]);
            if (!placed && first[ch][row].period) {
                break;  // the note would sound before its position is set
            }
        }
        if (!placed) {
            throw std::runtime_error(name + ": channel " + std::to_string(ch + 1) +
                                     " needs a free effect column at or before its first note "
                                     "for its pan");
        }
    }
}

// A swing sets the speed on every row of every pattern played (a pattern may
// follow any other): the long one on even rows, the short one on odd rows.
void PlaceSwing(Score& s, const std::string& name) {
    if (s.swing == 0) {
        return;
    }
    for (int p : std::set<int>(s.order.begin(), s.order.end())) {
        for (int row = 0; row < kRows; ++row) {
            const int speed = row % 2 ? s.speed - s.swing : s.speed + s.swing;
            bool done = false;
            for (int ch = 0; ch < kChannels && !done; ++ch) {
                const Cell& c = s.patterns[p][ch][row];
                done = c.effect == 0xF && c.param == speed;
            }
            for (int ch = 0; ch < kChannels && !done; ++ch) {
                done = PutEffect(s.patterns[p][ch][row], 0xF, speed);
            }
            if (!done) {
                throw std::runtime_error(name + ": row " + std::to_string(row) + " of pattern " +
                                         std::to_string(p) +
                                         " needs a free effect column for the swing");
            }
        }
    }
}

}  // namespace

std::vector<uint8_t> CompileModule(const std::string& text, const std::string& name,
                                   ModuleInfo* info) {
    Score s = ParseScore(text, name);
    PlaceLoopJump(s, name);
    PlaceSpeedAndTempo(s, name);
    PlacePans(s, name);
    PlaceSwing(s, name);

    std::vector<Instrument> instruments(kSlots + 1);
    for (int n = 1; n <= kSlots; ++n) {
        if (!s.slots[n].kind.empty()) {
            instruments[n] = SynthInstrument(s.slots[n].kind);
        }
    }
    for (const Pattern& p : s.patterns) {
        for (const auto& ch : p) {
            for (const Cell& c : ch) {
                if (c.sample && s.slots[c.sample].kind.empty()) {
                    throw std::runtime_error(name + ": sample " + std::to_string(c.sample) +
                                             " is used but not defined");
                }
            }
        }
    }

    std::vector<uint8_t> out;
    PutName(out, s.title, 20);
    for (int n = 1; n <= kSlots; ++n) {
        const Instrument& ins = instruments[n];
        PutName(out, s.slots[n].kind, 22);
        PutU16(out, static_cast<int>(ins.data.size() / 2));
        out.push_back(0);  // finetune
        out.push_back(static_cast<uint8_t>(s.slots[n].volume));
        if (ins.loopLength > 0) {
            PutU16(out, ins.loopStart / 2);
            PutU16(out, ins.loopLength / 2);
        } else {
            PutU16(out, 0);
            PutU16(out, 1);  // ProTracker's "no loop"
        }
    }
    out.push_back(static_cast<uint8_t>(s.order.size()));
    out.push_back(127);
    int patterns = 0;
    for (int i = 0; i < 128; ++i) {
        int v = i < static_cast<int>(s.order.size()) ? s.order[i] : 0;
        patterns = std::max(patterns, v + 1);
        out.push_back(static_cast<uint8_t>(v));
    }
    out.insert(out.end(), {'0' + kChannels, 'C', 'H', 'N'});
    for (int pi = 0; pi < patterns; ++pi) {
        const Pattern& p = s.patterns[pi];
        for (int row = 0; row < kRows; ++row) {
            for (int ch = 0; ch < kChannels; ++ch) {
                const Cell& c = p[ch][row];
                out.push_back(static_cast<uint8_t>((c.sample & 0xF0) | (c.period >> 8)));
                out.push_back(static_cast<uint8_t>(c.period & 0xFF));
                out.push_back(static_cast<uint8_t>(((c.sample & 0x0F) << 4) | c.effect));
                out.push_back(static_cast<uint8_t>(c.param));
            }
        }
    }
    for (int n = 1; n <= kSlots; ++n) {
        for (int8_t v : instruments[n].data) {
            out.push_back(static_cast<uint8_t>(v));
        }
    }
    if (info) {
        info->channels = kChannels;
        info->orders = static_cast<int>(s.order.size());
        info->patterns = patterns;
        double loopStart = 0;
        info->seconds = PlaySeconds(s, &loopStart);
        info->loopSeconds = info->seconds - loopStart;
    }
    return out;
}
