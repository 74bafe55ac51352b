// The score parser: lines of words, row tokens with aliases, defines (optionally
// transposed), repeats, volumes and effects, and echo channels.
#include "tools/mkmedia/score.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tools/mkmedia/periods.h"

namespace {

// Turns the score text into a Score in one pass over its lines. Parse strips comments, splits each
// line into words and hands them to PatternLine while a pattern is open, otherwise to TopLine. Row
// tokens go through AddToken, which unfolds repeats, defines and aliases until ParseCell can make
// one cell. Echo channels are filled and row counts checked when the pattern ends. Settings and
// names take effect from their line onwards, so they must stand before the rows that use them. The
// first error throws and ends the parse.
constexpr int kVolumeEffect = 0xC;
constexpr int kVibratoEffect = 0x4;

// Holds the state of one parse, which builds up line by line, so one object serves one score.
class Parser {
  public:
    explicit Parser(const std::string& name) : name_(name) {}

    Score Parse(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            ++lineNo_;
            // Without a ';' find returns npos and substr keeps the whole line.
            line = line.substr(0, line.find(';'));
            std::istringstream words(line);
            std::vector<std::string> w;
            for (std::string s; words >> s;) {
                w.push_back(s);
            }
            if (!w.empty()) {
                current_ ? PatternLine(w) : TopLine(w, line);
            }
        }
        // These checks wait for the end of the text because their settings may come in any order,
        // such as a swing line before its speed line. Their errors carry the number of the last
        // line.
        if (current_) {
            Fail("pattern without 'end'");
        }
        if (score_.order.empty() || score_.order.size() > 128) {
            Fail("the order list must hold 1 to 128 patterns");
        }
        // The mark stores the index of the pattern that follows it. "order A | B" gives 1 of 2
        // entries and is fine; "order A |" gives 1 of 1, which points past the end.
        if (score_.loopOrder >= static_cast<int>(score_.order.size())) {
            Fail("nothing follows the loop mark '|' in the order list");
        }
        // Odd rows last speed - swing ticks: speed 6 with swing 5 leaves them 1 tick, while swing
        // 6 would leave none.
        if (score_.swing >= score_.speed) {
            Fail("a swing must leave the odd rows at least one tick");
        }
        return score_;
    }

  private:
    struct Echo {
        int channel, from, delay, volume, sample;
    };

    void TopLine(const std::vector<std::string>& w, const std::string& line) {
        const std::string& k = w[0];
        if (k == "title" && w.size() >= 2) {
            // The title is cut from the raw line, not joined from the words, so spaces inside it
            // survive. The 6 skips the keyword and the blank after it.
            score_.title = Trim(line.substr(line.find("title") + 6));
            if (score_.title.size() > 20) {
                Fail("title longer than 20 characters");
            }
        } else if (k == "speed" && w.size() == 2) {
            score_.speed = Number(w[1], 1, 31);
        } else if (k == "tempo" && w.size() == 2) {
            score_.tempo = Number(w[1], 32, 255);
        } else if (k == "swing" && w.size() == 2) {
            score_.swing = Number(w[1], 0, 15);
        } else if (k == "pan" && w.size() == 3) {
            score_.pan[Channel(w[1])] = Number(w[2], 0, 15);
        } else if (k == "level" && w.size() == 2) {
            level_ = Number(w[1], 1, 200);
        } else if (k == "vibrato" && w.size() == 2) {
            vibrato_ = Hex(w[1], 2);
        } else if (k == "sample" && w.size() == 4) {
            // The level in force on this line is worked into the stored volume, so a later level
            // line does not change this slot.
            score_.slots[Number(w[1], 1, kScoreSlots)] = {w[2], Scaled(Number(w[3], 0, 64))};
        } else if (k == "alias" && w.size() == 3) {
            aliases_[w[1]] = w[2];
        } else if (k == "define" && w.size() >= 2) {
            // A define with no tokens is accepted and adds no rows where it is used.
            defines_[w[1]] = std::vector<std::string>(w.begin() + 2, w.end());
        } else if (k == "pattern" && w.size() == 2) {
            if (patternIndex_.count(w[1])) {
                Fail("pattern " + w[1] + " defined twice");
            }
            patternIndex_[w[1]] = static_cast<int>(score_.patterns.size());
            score_.patterns.emplace_back();
            // This pointer into the vector stays valid because a new pattern can only be added by
            // TopLine, which does not run again until 'end' clears it.
            current_ = &score_.patterns.back();
            // A "-" in the first row must not pick up an effect from the pattern before. The
            // sticky samples are not reset, so they carry over from pattern to pattern.
            lastEffect_.fill({0, 0});
            echoes_.clear();
        } else if (k == "order") {
            for (size_t i = 1; i < w.size(); ++i) {
                if (w[i] == "|") {
                    if (score_.loopOrder >= 0) {
                        Fail("a second loop mark '|'");
                    }
                    score_.loopOrder = static_cast<int>(score_.order.size());
                    continue;
                }
                // Patterns are looked up at once, so an order line must come after the patterns it
                // names.
                auto it = patternIndex_.find(w[i]);
                if (it == patternIndex_.end()) {
                    Fail("order names unknown pattern " + w[i]);
                }
                score_.order.push_back(it->second);
            }
        } else {
            Fail("cannot read '" + k + "'");
        }
    }

    void PatternLine(const std::vector<std::string>& w) {
        if (w[0] == "end") {
            // Echoes wait until here so that an echo line may stand above its source's rows. They
            // are filled in the order written, so an echo of an echo works only if the source echo
            // comes first.
            for (const Echo& e : echoes_) {
                FillEcho(e);
            }
            Check(*current_);
            current_ = nullptr;
        } else if (w[0] == "echo" && (w.size() == 5 || w.size() == 6)) {
            echoes_.push_back({Channel(w[1]), Channel(w[2]), Number(w[3], 1, 63),
                               Number(w[4], 0, 64),
                               w.size() == 6 ? Number(w[5], 1, kScoreSlots) : 0});
        } else if (w[0].size() == 1 && w[0][0] >= '1' && w[0][0] <= '0' + kScoreChannels) {
            const int ch = w[0][0] - '1';
            // Rows are appended, so a channel may be spread over several lines.
            for (size_t i = 1; i < w.size(); ++i) {
                AddToken(ch, w[i], 0, 0);
            }
        } else {
            Fail("expected a channel 1..8, 'echo' or 'end' in a pattern");
        }
    }

    // The echo channel plays the notes of another one, `delay` rows later (the
    // pattern's last rows come round to its start), all at one volume.
    void FillEcho(const Echo& e) {
        std::vector<Cell>& to = (*current_)[e.channel];
        const std::vector<Cell>& from = (*current_)[e.from];
        if (!to.empty()) {
            Fail("channel " + std::to_string(e.channel + 1) + " is both written and an echo");
        }
        // This also stops a channel that echoes itself, since it is still empty here.
        if (from.size() != kScoreRows) {
            Fail("the echo's source channel needs its 64 rows first");
        }
        for (int r = 0; r < kScoreRows; ++r) {
            // Adding 64 keeps the index from going negative: with a delay of 3, row 0 takes source
            // row 61 and row 3 takes row 0.
            Cell c = from[(r - e.delay + kScoreRows) % kScoreRows];
            if (c.period) {
                // The sample must be settled before the volume, which is a share of that sample's
                // volume. The volume replaces whatever effect the source note had, since a cell
                // holds one.
                c.sample = e.sample ? e.sample : c.sample;
                c.effect = kVolumeEffect;
                c.param = NoteVolume(e.volume, c.sample);
            } else if (!(c.effect == kVolumeEffect && c.param == 0) && c.effect != kVibratoEffect) {
                c.effect = c.param = 0;  // cuts and vibrato carry over, accents do not
            }
            to.push_back(c);
        }
    }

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
            // Comparing used with the length rejects trailing text such as "12x". A leading plus
            // sign is accepted, which the "+N" of a transposed define relies on.
            if (used == s.size() && v >= lo && v <= hi) {
                return v;
            }
        } catch (const std::exception&) {
        }
        // Fail stands outside the try block because the catch there would swallow its exception.
        Fail("'" + s + "' is not a number from " + std::to_string(lo) + " to " +
             std::to_string(hi));
    }

    int Hex(const std::string& s, size_t digits) const {
        // The digits are checked first because stoi alone would also take signs and stop quietly
        // at a bad character.
        if (s.size() != digits || s.find_first_not_of("0123456789ABCDEFabcdef") != s.npos) {
            Fail("'" + s + "' is not " + std::to_string(digits) + " hex digits");
        }
        return std::stoi(s, nullptr, 16);
    }

    int Channel(const std::string& s) const { return Number(s, 1, kScoreChannels) - 1; }

    // A volume after the score's level, still at most 64.
    int Scaled(int volume) const {
        // At level 80 a volume of 40 becomes 32; at level 150 a volume of 48 comes to 72 and is
        // held at 64.
        return std::min(64, static_cast<int>(std::lround(volume * level_ / 100.0)));
    }

    // A note's "vNN" is its share of its sample's volume (v64: all of it), so the
    // sample line sets the instrument's place in the mix and vNN its accents.
    int NoteVolume(int velocity, int sample) const {
        // With no sample on the channel yet, the level is applied here. Otherwise the slot's
        // volume already includes it, and scaling again would count it twice: a slot at 32 turns
        // v32 into 16.
        if (sample == 0) {
            return Scaled(velocity);
        }
        return static_cast<int>(std::lround(velocity * score_.slots[sample].volume / 64.0));
    }

    // A channel the pattern never names is silent; one it names must fill 64 rows.
    void Check(Pattern& p) const {
        for (int ch = 0; ch < kScoreChannels; ++ch) {
            if (p[ch].empty()) {
                p[ch].resize(kScoreRows);
            } else if (p[ch].size() != kScoreRows) {
                Fail("channel " + std::to_string(ch + 1) + " has " + std::to_string(p[ch].size()) +
                     " rows, not 64");
            }
        }
    }

    void AddToken(int ch, const std::string& token, int transpose, int depth) {
        // Stops an alias or define that leads back to itself, which would otherwise recurse
        // without end.
        if (depth > 8) {
            Fail("aliases or defines nest too deep");
        }
        std::string t = token;
        int repeat = 1;
        size_t star = t.find('*');
        // The repeat is taken off first, so it applies to whatever the rest stands for:
        // "$riff+5*2" plays the whole transposed run twice.
        if (star != std::string::npos) {
            repeat = Number(t.substr(star + 1), 1, 64);
            t = t.substr(0, star);
        }
        for (int r = 0; r < repeat; ++r) {
            if (t[0] == '$') {
                size_t shift = t.find_first_of("+-");
                // For "$bass+7" the sign is at index 5, so the name is the 4 characters "bass" and
                // Number gets "+7". A define whose name contains '+' or '-' can therefore not be
                // reached.
                auto it = defines_.find(t.substr(1, shift == t.npos ? t.npos : shift - 1));
                if (it == defines_.end()) {
                    Fail("unknown define " + t);
                }
                const int by = shift == t.npos ? 0 : Number(t.substr(shift), -24, 24);
                for (const std::string& sub : it->second) {
                    // Shifts add up through nested defines, and only the sum is checked against
                    // the note range, in ParseCell.
                    AddToken(ch, sub, transpose + by, depth + 1);
                }
            } else if (aliases_.count(t)) {
                // An alias must match the whole token, so "kv32" does not find alias k. Its text
                // goes through AddToken again and may hold a repeat or name a define.
                AddToken(ch, aliases_.at(t), transpose, depth + 1);
            } else {
                (*current_)[ch].push_back(ParseCell(ch, t, transpose));
                // Kept after every row, so "-" can follow "-" to hold an effect, while a "."
                // between them clears it.
                lastEffect_[ch] = {(*current_)[ch].back().effect, (*current_)[ch].back().param};
            }
        }
    }

    Cell ParseCell(int ch, const std::string& t, int transpose) {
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
            c.effect = kVolumeEffect;
            return c;
        }
        if (t == "~") {
            c.effect = kVibratoEffect;
            c.param = vibrato_;
            return c;
        }
        std::string rest = t;
        if (rest[0] != '@' && rest[0] != 'v') {
            static const std::string kNames = "C-C#D-D#E-F-F#G-G#A-A#B-";
            size_t n = rest.size() < 3 ? std::string::npos : kNames.find(rest.substr(0, 2));
            // Names sit at even positions, so an odd match such as "-C" straddles two names and is
            // refused.
            if (n == std::string::npos || n % 2 || rest[2] < '1' || rest[2] > '3') {
                Fail("bad note '" + t + "'");
            }
            // Semitones count from C-1 as 0: C-2 is 12 and gives period 428, and 7 semitones
            // higher is 19, period 285.
            const int note = (rest[2] - '1') * 12 + static_cast<int>(n / 2) + transpose;
            if (note < 0 || note >= static_cast<int>(kPeriods.size())) {
                Fail("'" + t + "' transposed by " + std::to_string(transpose) +
                     " leaves octaves 1..3");
            }
            c.period = kPeriods[note];
            rest = rest.substr(3);
            if (!rest.empty() && rest[0] == ':') {
                size_t end = rest.find_first_of("@v");
                // In ":5v40" the 'v' is at index 2, so the number is the single character "5" and
                // "v40" is left for the volume step below.
                lastSample_[ch] =
                    Number(rest.substr(1, end == rest.npos ? end : end - 1), 1, kScoreSlots);
                rest = end == rest.npos ? "" : rest.substr(end);
            }
            if (lastSample_[ch] == 0) {
                Fail("note without a sample on channel " + std::to_string(ch + 1));
            }
            c.sample = lastSample_[ch];
        }
        if (!rest.empty() && rest[0] == 'v') {
            size_t end = rest.find('@');
            c.effect = kVolumeEffect;
            // A "vNN" without a note is measured against the sample last named on this channel.
            c.param = NoteVolume(Number(rest.substr(1, end == rest.npos ? end : end - 1), 0, 64),
                                 lastSample_[ch]);
            rest = end == rest.npos ? "" : rest.substr(end);
            if (!rest.empty()) {
                Fail("'" + t + "' has both a volume and an effect; a row holds one");
            }
        }
        if (!rest.empty()) {
            if (rest[0] != '@' || rest.size() != 4) {
                Fail("bad effect in '" + t + "'");
            }
            // "@037" gives effect 0 with parameter 0x37. A volume written as "@C20" is stored as
            // it stands, without the sample's share or the level.
            const int v = Hex(rest.substr(1), 3);
            c.effect = v >> 8;
            c.param = v & 0xFF;
        }
        return c;
    }

    std::string name_;
    int lineNo_ = 0;
    int level_ = 100;
    int vibrato_ = 0x34;
    Score score_;
    // The pattern being filled, or null between patterns; Parse uses it to choose how a line is
    // read.
    Pattern* current_ = nullptr;
    std::vector<Echo> echoes_;
    std::map<std::string, std::string> aliases_;
    std::map<std::string, std::vector<std::string>> defines_;
    std::map<std::string, int> patternIndex_;
    // Sample last named on each channel, 0 while there is none.
    std::array<int, kScoreChannels> lastSample_{};
    std::array<std::array<int, 2>, kScoreChannels> lastEffect_{};
};

}  // namespace

Score ParseScore(const std::string& text, const std::string& name) {
    return Parser(name).Parse(text);
}
