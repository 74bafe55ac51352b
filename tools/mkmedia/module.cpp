// The score compiler: parses a text score and writes a ProTracker module.
#include "tools/mkmedia/module.h"

#include <array>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tools/mkmedia/instruments.h"

namespace {

constexpr int kRows = 64;
constexpr int kChannels = 4;
constexpr int kSlots = 31;

// ProTracker periods for finetune 0, C-1 to B-3.
constexpr std::array<int, 36> kPeriods = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453, 428, 404, 381, 360, 339, 320,
    302, 285, 269, 254, 240, 226, 214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

struct Cell {
    int period = 0;
    int sample = 0;
    int effect = 0;
    int param = 0;
};

using Pattern = std::array<std::vector<Cell>, kChannels>;

struct Slot {
    std::string kind;
    int volume = 0;
};

struct Score {
    std::string title;
    int speed = 6;
    int tempo = 125;
    std::array<Slot, kSlots + 1> slots;
    std::map<std::string, std::string> aliases;
    std::map<std::string, std::vector<std::string>> defines;
    std::map<std::string, int> patternIndex;
    std::vector<Pattern> patterns;
    std::vector<int> order;
};

class Parser {
  public:
    Parser(const std::string& name) : name_(name) {}

    Score Parse(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        Pattern* current = nullptr;
        while (std::getline(in, line)) {
            ++lineNo_;
            line = line.substr(0, line.find(';'));
            std::istringstream words(line);
            std::vector<std::string> w;
            for (std::string s; words >> s;) {
                w.push_back(s);
            }
            if (w.empty()) {
                continue;
            }
            if (current) {
                if (w[0] == "end") {
                    Check(*current);
                    current = nullptr;
                } else if (w[0].size() == 1 && w[0][0] >= '1' && w[0][0] <= '4') {
                    int ch = w[0][0] - '1';
                    for (size_t i = 1; i < w.size(); ++i) {
                        AddToken(*current, ch, w[i]);
                    }
                } else {
                    Fail("expected a channel 1..4 or 'end' in a pattern");
                }
            } else if (w[0] == "title" && w.size() >= 2) {
                score_.title = line.substr(line.find("title") + 6);
                score_.title = Trim(score_.title);
                if (score_.title.size() > 20) {
                    Fail("title longer than 20 characters");
                }
            } else if (w[0] == "speed" && w.size() == 2) {
                score_.speed = Number(w[1], 1, 31);
            } else if (w[0] == "tempo" && w.size() == 2) {
                score_.tempo = Number(w[1], 32, 255);
            } else if (w[0] == "sample" && w.size() == 4) {
                int n = Number(w[1], 1, kSlots);
                score_.slots[n] = {w[2], Number(w[3], 0, 64)};
            } else if (w[0] == "alias" && w.size() == 3) {
                score_.aliases[w[1]] = w[2];
            } else if (w[0] == "define" && w.size() >= 2) {
                score_.defines[w[1]] = std::vector<std::string>(w.begin() + 2, w.end());
            } else if (w[0] == "pattern" && w.size() == 2) {
                if (score_.patternIndex.count(w[1])) {
                    Fail("pattern " + w[1] + " defined twice");
                }
                score_.patternIndex[w[1]] = static_cast<int>(score_.patterns.size());
                score_.patterns.emplace_back();
                current = &score_.patterns.back();
                lastEffect_.fill({0, 0});
            } else if (w[0] == "order") {
                for (size_t i = 1; i < w.size(); ++i) {
                    auto it = score_.patternIndex.find(w[i]);
                    if (it == score_.patternIndex.end()) {
                        Fail("order names unknown pattern " + w[i]);
                    }
                    score_.order.push_back(it->second);
                }
            } else {
                Fail("cannot read '" + w[0] + "'");
            }
        }
        if (current) {
            Fail("pattern without 'end'");
        }
        if (score_.order.empty() || score_.order.size() > 128) {
            Fail("the order list must hold 1 to 128 patterns");
        }
        return score_;
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(name_ + ":" + std::to_string(lineNo_) + ": " + what);
    }

    static std::string Trim(const std::string& s) {
        size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
        return a == std::string::npos ? "" : s.substr(a, b - a + 1);
    }

    int Number(const std::string& s, int lo, int hi) const {
        try {
            size_t used = 0;
            int v = std::stoi(s, &used);
            if (used == s.size() && v >= lo && v <= hi) {
                return v;
            }
        } catch (const std::exception&) {
        }
        Fail("'" + s + "' is not a number from " + std::to_string(lo) + " to " +
             std::to_string(hi));
    }

    void Check(const Pattern& p) const {
        for (int ch = 0; ch < kChannels; ++ch) {
            if (p[ch].size() != kRows) {
                Fail("channel " + std::to_string(ch + 1) + " has " + std::to_string(p[ch].size()) +
                     " rows, not 64");
            }
        }
    }

    void AddToken(Pattern& p, int ch, const std::string& token, int depth = 0) {
        if (depth > 8) {
            Fail("aliases or defines nest too deep");
        }
        std::string t = token;
        int repeat = 1;
        size_t star = t.find('*');
        if (star != std::string::npos) {
            repeat = Number(t.substr(star + 1), 1, 64);
            t = t.substr(0, star);
        }
        for (int r = 0; r < repeat; ++r) {
            if (t[0] == '$') {
                auto it = score_.defines.find(t.substr(1));
                if (it == score_.defines.end()) {
                    Fail("unknown define " + t);
                }
                for (const std::string& sub : it->second) {
                    AddToken(p, ch, sub, depth + 1);
                }
            } else if (score_.aliases.count(t)) {
                AddToken(p, ch, score_.aliases.at(t), depth + 1);
            } else {
                p[ch].push_back(ParseCell(ch, t));
                lastEffect_[ch] = {p[ch].back().effect, p[ch].back().param};
            }
        }
    }

    Cell ParseCell(int ch, const std::string& t) {
        Cell c;
        if (t == ".") {
            return c;
        }
        if (t == "-") {
            c.effect = lastEffect_[ch][0];
            c.param = lastEffect_[ch][1];
            return c;
        }
        if (t == "^") {
            c.effect = 0xC;
            return c;
        }
        std::string rest = t;
        if (rest[0] != '@') {
            static const std::string kNames = "C-C#D-D#E-F-F#G-G#A-A#B-";
            if (rest.size() < 3) {
                Fail("bad token '" + t + "'");
            }
            size_t n = kNames.find(rest.substr(0, 2));
            if (n == std::string::npos || n % 2 || rest[2] < '1' || rest[2] > '3') {
                Fail("bad note '" + t + "'");
            }
            c.period = kPeriods[(rest[2] - '1') * 12 + n / 2];
            rest = rest.substr(3);
            if (!rest.empty() && rest[0] == ':') {
                size_t end = rest.find('@');
                lastSample_[ch] =
                    Number(rest.substr(1, end == std::string::npos ? end : end - 1), 1, kSlots);
                rest = end == std::string::npos ? "" : rest.substr(end);
            }
            if (lastSample_[ch] == 0) {
                Fail("note without a sample on channel " + std::to_string(ch + 1));
            }
            c.sample = lastSample_[ch];
        }
        if (!rest.empty()) {
            if (rest[0] != '@' || rest.size() != 4) {
                Fail("bad effect in '" + t + "'");
            }
            int v = 0;
            try {
                v = std::stoi(rest.substr(1), nullptr, 16);
            } catch (const std::exception&) {
                Fail("bad effect in '" + t + "'");
            }
            c.effect = v >> 8;
            c.param = v & 0xFF;
        }
        return c;
    }

    std::string name_;
    int lineNo_ = 0;
    Score score_;
    std::array<int, kChannels> lastSample_{};
    std::array<std::array<int, 2>, kChannels> lastEffect_{};
};

void PutName(std::vector<uint8_t>& out, const std::string& s, size_t width) {
    for (size_t i = 0; i < width; ++i) {
        out.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
    }
}

void PutU16(std::vector<uint8_t>& out, int v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v & 0xFF));
}

// Play time of the order list: rows at speed ticks of 2.5 / tempo seconds each,
// following the speed and tempo effects and pattern breaks (Dxx).
double PlaySeconds(const Score& s) {
    double seconds = 0;
    int speed = s.speed, tempo = s.tempo;
    for (size_t o = 0; o < s.order.size(); ++o) {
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

}  // namespace

std::vector<uint8_t> CompileModule(const std::string& text, const std::string& name,
                                   ModuleInfo* info) {
    Score s = Parser(name).Parse(text);

    // Speed and tempo go on the first row of the first pattern played, in
    // channels whose effect column is free there.
    Pattern& first = s.patterns[s.order[0]];
    int placed = 0;
    for (int ch = 0; ch < kChannels && placed < 2; ++ch) {
        Cell& c = first[ch][0];
        if (c.effect == 0 && c.param == 0) {
            c.effect = 0xF;
            c.param = placed == 0 ? s.speed : s.tempo;
            ++placed;
        }
    }
    if (placed < 2) {
        throw std::runtime_error(name + ": the first row needs two free effect columns");
    }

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
    out.insert(out.end(), {'M', '.', 'K', '.'});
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
        info->seconds = PlaySeconds(s);
    }
    return out;
}
