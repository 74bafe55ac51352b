// Module reading and a row-by-row walk of the order list.
#include "tools/audio/mod_file.h"

#include <iterator>
#include <set>
#include <stdexcept>

#include "tools/files/input_file.h"

namespace {

// Turns the bytes of a module into header fields, decoded cells and sample slots, then simulates
// the playing of that result to time one pass and find its loop. ReadFileBytes supplies the bytes,
// ReadModFile checks and unpacks them, and FollowOrder works on the parsed cells alone, so it
// needs a module that has been read successfully. Nothing is kept between calls.
constexpr int kRows = 64;

// Big-endian and without a bounds check: callers stay inside the header, whose 1084 bytes are
// checked first.
int U16(const std::vector<uint8_t>& b, size_t at) {
    return b[at] << 8 | b[at + 1];
}

// "6CHN" gives 6 and "12CH" gives 12; 0 marks an unknown tag, which ReadModFile turns into an
// exception.
int ChannelsOf(const std::string& tag) {
    if (tag == "M.K." || tag == "M!K!" || tag == "FLT4") {
        return 4;
    }
    if (tag.substr(1) == "CHN" && tag[0] >= '1' && tag[0] <= '9') {
        return tag[0] - '0';
    }
    if (tag.substr(2) == "CH" && isdigit(tag[0]) && isdigit(tag[1])) {
        return (tag[0] - '0') * 10 + tag[1] - '0';
    }
    return 0;
}

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    const std::string bytes = ReadNamedInputFile(path, kMaxModuleBytes, "a module");
    return {bytes.begin(), bytes.end()};
}

ModFile ReadModFile(const std::vector<uint8_t>& b) {
    if (b.size() < 1084) {
        throw std::runtime_error("shorter than a module header");
    }
    ModFile m;
    m.title.assign(b.begin(), b.begin() + 20);
    m.title = m.title.substr(0, m.title.find('\0'));
    m.channels = ChannelsOf(std::string(b.begin() + 1080, b.begin() + 1084));
    if (m.channels == 0) {
        throw std::runtime_error("no channel tag at 1080");
    }
    int patterns = 0;
    for (int i = 0; i < b[950] && i < 128; ++i) {
        m.order.push_back(b[952 + i]);
    }
    // Takes in all 128 entries, even those past the song's length, because the sample data starts
    // after every stored pattern.
    for (int i = 0; i < 128; ++i) {
        patterns = std::max(patterns, b[952 + i] + 1);
    }
    size_t at = 1084;
    const size_t patternBytes = static_cast<size_t>(kRows) * m.channels * 4;
    for (int p = 0; p < patterns; ++p, at += patternBytes) {
        if (at + patternBytes > b.size()) {
            throw std::runtime_error("pattern data cut short");
        }
        std::vector<ModCell> cells;
        for (size_t c = 0; c < patternBytes; c += 4) {
            const uint8_t* x = &b[at + c];
            // The sample number is split over two bytes: 11 AC 2C 40 gives period 0x1AC (428),
            // sample 0x12 (18), effect 0xC and parameter 0x40.
            cells.push_back(
                {(x[0] & 0x0F) << 8 | x[1], (x[0] & 0xF0) | x[2] >> 4, x[2] & 0x0F, x[3]});
        }
        m.patterns.push_back(cells);
    }
    for (int s = 0; s < 31; ++s) {
        const size_t h = 20 + 30 * s;
        ModSample smp;
        smp.name.assign(b.begin() + h, b.begin() + h + 22);
        smp.name = smp.name.substr(0, smp.name.find('\0'));
        smp.length = 2 * U16(b, h + 22);
        smp.finetune = b[h + 24] & 0x0F;
        smp.volume = b[h + 25];
        smp.loopStart = 2 * U16(b, h + 26);
        // Lengths are stored in 2-byte words; a loop of one word or less means no loop.
        smp.loopLength = U16(b, h + 28) > 1 ? 2 * U16(b, h + 28) : 0;
        smp.dataOffset = at;
        at += smp.length;
        m.samples.push_back(smp);
    }
    // One check after the loop is enough, as offsets only grow and no sample data has been read.
    if (at > b.size()) {
        throw std::runtime_error("sample data cut short");
    }
    return m;
}

ModPass FollowOrder(const ModFile& m) {
    ModPass pass;
    int speed = 6, tempo = 125;
    std::vector<double> orderStart(m.order.size(), -1);
    std::set<int> patternsSeen;
    std::set<std::string> instruments;
    std::set<std::vector<int>> barsSeen;
    int orderRepeats = 0, bars = 0, barRepeats = 0;
    size_t o = 0;
    int row = 0;
    while (o < m.order.size()) {
        // Also true when a break enters a new entry below row 0, so its start is still recorded.
        if (row == 0 || orderStart[o] < 0) {
            if (orderStart[o] >= 0) {
                break;  // came back to a visited entry without a jump: a Dxx loop
            }
            orderStart[o] = pass.seconds;
            ++pass.playedOrders;
            const int p = m.order[o];
            pass.playedPatterns.push_back(p);
            orderRepeats += patternsSeen.count(p);
            patternsSeen.insert(p);
            for (int ch = 0; ch < m.channels; ++ch) {
                for (int bar = 0; bar < kRows; bar += 16) {
                    // The channel leads the key, so the same bar in another channel is no repeat.
                    std::vector<int> key = {ch};
                    for (int r = bar; r < bar + 16; ++r) {
                        const ModCell& c = m.Cell(p, r, ch);
                        key.insert(key.end(), {c.period, c.sample, c.effect, c.param});
                    }
                    ++bars;
                    barRepeats += !barsSeen.insert(key).second;
                }
            }
        }
        const int p = m.order[o];
        int jumpTo = -1, breakTo = -1;
        for (int ch = 0; ch < m.channels; ++ch) {
            const ModCell& c = m.Cell(p, row, ch);
            // Slots that share a name count as one instrument.
            if (c.sample >= 1 && c.sample <= 31 && c.period) {
                instruments.insert(m.samples[c.sample - 1].name);
            }
            if (c.effect == 0xF && c.param > 0) {
                (c.param < 0x20 ? speed : tempo) = c.param;
            } else if (c.effect == 0xB) {
                jumpTo = c.param;
            } else if (c.effect == 0xD) {
                // The parameter holds two decimal digits: 0x16 means row 16.
                breakTo = (c.param >> 4) * 10 + (c.param & 0x0F);
            }
        }
        // Added after all channels are scanned, so a speed change counts for its own row. The
        // defaults give 6 * 2.5 / 125 = 0.12 s a row.
        pass.seconds += speed * 2.5 / tempo;
        // Only a jump to an entry already begun closes the loop; one to a new entry plays on.
        if (jumpTo >= 0 && jumpTo < static_cast<int>(m.order.size()) && orderStart[jumpTo] >= 0) {
            pass.jumps = true;
            pass.loopOrder = jumpTo;
            break;
        }
        // A jump and a break in one row combine: the jump picks the entry, the break its row.
        if (jumpTo >= 0 || breakTo >= 0 || ++row == kRows) {
            o = jumpTo >= 0 ? jumpTo : o + 1;
            row = breakTo >= 0 && breakTo < kRows ? breakTo : 0;
        }
    }
    // Without a jump, loopOrder stays 0 and the whole pass is the loop.
    pass.loopSeconds = pass.seconds - orderStart[pass.loopOrder];
    pass.distinctPatterns = static_cast<int>(patternsSeen.size());
    pass.orderRepeats =
        pass.playedOrders ? static_cast<double>(orderRepeats) / pass.playedOrders : 0;
    pass.barRepeats = bars ? static_cast<double>(barRepeats) / bars : 0;
    pass.instrumentsHeard = static_cast<int>(instruments.size());
    return pass;
}
