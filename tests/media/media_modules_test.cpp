// The built modules: eight-channel files whose intro plays once before a
// position jump loops the rest without a seam, one pass of 120 to 180 seconds
// with enough distinct material, instruments whose loops carry no DC and that
// are all tuned alike to A440 equal temperament.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/media/media_test_util.h"
#include "tools/audio/mod_file.h"
#include "tools/audio/spectrum.h"
#include "tools/mkmedia/instruments.h"
#include "tools/mkmedia/periods.h"

namespace {

constexpr int kSongs = 7;

ModFile Song(int i, std::vector<uint8_t>* bytes = nullptr) {
    std::vector<uint8_t> b = ReadFileBytes(BuiltMediaFile("mus" + std::to_string(i) + ".mod"));
    if (bytes) {
        *bytes = b;
    }
    return ReadModFile(b);
}

TEST(MediaModules, AreEightChannelFilesThatLoopPastTheirIntro) {
    std::set<std::string> titles;
    for (int i = 0; i < kSongs; ++i) {
        SCOPED_TRACE("mus" + std::to_string(i));
        std::vector<uint8_t> b;
        const ModFile mod = Song(i, &b);
        EXPECT_EQ(std::string(b.begin() + 1080, b.begin() + 1084), "8CHN");
        size_t samples = 0;
        for (const ModSample& s : mod.samples) {
            samples += s.length;
        }
        EXPECT_EQ(b.size(), 1084u + 2048u * mod.patterns.size() + samples);
        // the last row of the last entry jumps back to the entry after the intro
        const int last = mod.order.back();
        bool jump = false;
        for (int ch = 0; ch < mod.channels; ++ch) {
            const ModCell& c = mod.Cell(last, 63, ch);
            jump = jump || (c.effect == 0xB && c.param >= 1);
        }
        EXPECT_TRUE(jump);
        const ModPass pass = FollowOrder(mod);
        EXPECT_TRUE(pass.jumps);
        EXPECT_GE(pass.loopOrder, 1);
        EXPECT_EQ(pass.playedOrders, static_cast<int>(mod.order.size()));
        EXPECT_GE(pass.seconds, 120.0);
        EXPECT_LE(pass.seconds, 180.0);
        EXPECT_GE(pass.distinctPatterns, 6);
        EXPECT_LE(pass.orderRepeats, 0.4);
        EXPECT_GE(pass.instrumentsHeard, 8);
        // A tick lasts 2.5 / tempo seconds; libmodplug mixes whole samples per tick,
        // so only a tempo that makes a whole number at the game's 44.1 kHz keeps
        // the loop period at its nominal length.
        for (const auto& pattern : mod.patterns) {
            for (const ModCell& c : pattern) {
                if (c.effect == 0xF && c.param >= 0x20) {
                    EXPECT_EQ(44100 * 5 % (2 * c.param), 0) << "tempo " << c.param;
                }
            }
        }
        titles.insert(mod.title);
    }
    EXPECT_EQ(titles.size(), static_cast<size_t>(kSongs)) << "each module is its own piece";
}

// The value of a "Name......: value" line of openmpt123's --info output, or "".
std::string InfoField(const std::string& out, const std::string& name) {
    size_t at = out.find("\n" + name + ".");
    if (at == std::string::npos) {
        return "";
    }
    size_t colon = out.find(':', at);
    size_t end = out.find('\n', colon);
    std::string v = out.substr(colon + 1, end - colon - 1);
    size_t first = v.find_first_not_of(' ');
    return first == std::string::npos ? "" : v.substr(first);
}

// libopenmpt reads the same: eight channels, and one pass (up to the jump back)
// as long as the order list says, give or take its rounding of each tick to a
// whole sample at 48 kHz (under 0.1 %).
TEST(MediaModules, OpenMptReadsEightChannelsAndTheSameLength) {
    for (int i = 0; i < kSongs; ++i) {
        const std::string file = BuiltMediaFile("mus" + std::to_string(i) + ".mod");
        const std::string command = std::string(OPENMPT123_PATH) + " --info '" + file + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buf[512];
        while (fgets(buf, sizeof buf, pipe)) {
            out += buf;
        }
        ASSERT_EQ(pclose(pipe), 0) << command << "\n" << out;
        EXPECT_EQ(InfoField(out, "Channels"), "8") << file << "\n" << out;
        const std::string duration = InfoField(out, "Duration");  // mm:ss.sss
        const size_t colon = duration.find(':');
        ASSERT_NE(colon, std::string::npos) << out;
        const double seconds =
            std::stoi(duration.substr(0, colon)) * 60 + std::stod(duration.substr(colon + 1));
        const double expected = FollowOrder(Song(i)).seconds;
        EXPECT_NEAR(seconds, expected, 0.001 * expected) << file;
    }
}

// Every sample that loops averages within 1 % of zero over its loop, so a held
// note adds no offset and starts and stops without a thump.
TEST(MediaModules, SampleLoopsCarryNoDc) {
    for (int i = 0; i < kSongs; ++i) {
        std::vector<uint8_t> b;
        const ModFile mod = Song(i, &b);
        for (const ModSample& s : mod.samples) {
            if (s.loopLength == 0) {
                continue;
            }
            double sum = 0;
            for (int k = 0; k < s.loopLength; ++k) {
                sum += static_cast<int8_t>(b[s.dataOffset + s.loopStart + k]);
            }
            EXPECT_LT(std::fabs(sum / s.loopLength / 128.0), 0.01) << "mus" << i << " " << s.name;
        }
    }
}

// The pitch of every tuned sample, measured from its data at the C-2 rate, lies
// within a few cents of C in A440 equal temperament (the period table's own
// rounding is spread evenly around it), so all are within 5 cents of each other.
TEST(MediaModules, InstrumentsAreTunedAlike) {
    const double c4 = 440.0 * std::pow(2.0, -9.0 / 12);
    double lowest = 1e9, highest = -1e9;
    for (int i = 0; i < kSongs; ++i) {
        std::vector<uint8_t> b;
        const ModFile mod = Song(i, &b);
        for (const ModSample& s : mod.samples) {
            if (s.length == 0 || SynthInstrument(s.name).pitchHz == 0) {
                continue;  // an empty slot or a drum
            }
            // a looped voice: its loop, repeated; a struck one: after its attack
            std::vector<float> x;
            for (int rep = 0; s.loopLength && rep < 4; ++rep) {
                for (int k = 0; k < s.loopLength; ++k) {
                    x.push_back(static_cast<int8_t>(b[s.dataOffset + s.loopStart + k]) / 128.0f);
                }
            }
            for (int k = 200; !s.loopLength && k < s.length && x.size() < 8192; ++k) {
                x.push_back(static_cast<int8_t>(b[s.dataOffset + k]) / 128.0f);
            }
            const double hz = FundamentalHz(x.data(), x.size(), kC2Rate, 100, 1000);
            ASSERT_GT(hz, 0) << "mus" << i << " " << s.name;
            const double cents = 1200 * std::log2(hz / c4);
            const double off = cents - 1200 * std::round(cents / 1200);
            EXPECT_LT(std::fabs(off), 5.0) << "mus" << i << " " << s.name << " at " << hz;
            lowest = std::min(lowest, off);
            highest = std::max(highest, off);
        }
    }
    EXPECT_LE(highest - lowest, 5.0);
}

}  // namespace
