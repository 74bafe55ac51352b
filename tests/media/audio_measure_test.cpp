// The measuring library against signals whose figures are known: BS.1770's
// reference (a full-scale 1 kHz sine in one channel reads -3.01 LUFS), its
// gating of silence, the spectrum and pitch of plain sines, the stereo picture,
// the speaker's high-pass, bar rhythms and WAV files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/audio/bar_rhythms.h"
#include "tools/audio/loudness.h"
#include "tools/audio/mod_file.h"
#include "tools/audio/spectrum.h"
#include "tools/audio/stereo.h"
#include "tools/audio/wav_file.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Interleaved stereo: a sine of `hz` at `amp` in the left channel, `right` times
// that in the right one.
std::vector<float> Sine(double hz, double amp, double right, int rate, double seconds) {
    std::vector<float> s;
    for (int i = 0; i < static_cast<int>(seconds * rate); ++i) {
        const double v = amp * std::sin(2 * kPi * hz * i / rate);
        s.push_back(static_cast<float>(v));
        s.push_back(static_cast<float>(right * v));
    }
    return s;
}

TEST(AudioMeasure, LoudnessMatchesTheReferenceAndGatesSilence) {
    for (int rate : {44100, 48000}) {
        std::vector<float> s = Sine(1000, 1.0, 0.0, rate, 5);
        EXPECT_NEAR(IntegratedLufs(s.data(), s.size() / 2, rate), -3.01, 0.05) << rate;
        // the same tone with as long a silence after it: the gate leaves the silence
        // out (counted, it would read -6); only the three blocks across the edge
        // pull the figure down a little
        s.resize(2 * s.size(), 0.0f);
        EXPECT_NEAR(IntegratedLufs(s.data(), s.size() / 2, rate), -3.1, 0.1) << rate;
    }
    std::vector<float> half = Sine(1000, 0.5, 1.0, 44100, 3);
    EXPECT_NEAR(PeakDbfs(half.data(), half.size() / 2), -6.02, 0.01);
    EXPECT_NEAR(RmsDbfs(half.data(), half.size() / 2), -9.03, 0.01);
    EXPECT_NEAR(MeanDc(half.data(), half.size() / 2), 0.0, 1e-4);
}

TEST(AudioMeasure, SpectrumAndPitchOfSines) {
    std::vector<float> low = Sine(440, 0.5, 1.0, 44100, 2);
    SpectrumFigures f = MeasureSpectrum(low.data(), low.size() / 2, 44100);
    EXPECT_NEAR(f.centroidHz, 440, 5);
    EXPECT_LT(f.shareAbove2k, 0.001);
    std::vector<float> high = Sine(5000, 0.5, 1.0, 44100, 2);
    f = MeasureSpectrum(high.data(), high.size() / 2, 44100);
    EXPECT_GT(f.shareAbove2k, 0.999);
    // pitch: a sine a third of a cent above A440, sampled at 8287 Hz
    const double hz = 440 * std::pow(2.0, 0.33 / 1200);
    std::vector<float> mono;
    for (int i = 0; i < 8192; ++i) {
        mono.push_back(static_cast<float>(std::sin(2 * kPi * hz * i / 8287.0)));
    }
    EXPECT_NEAR(1200 * std::log2(FundamentalHz(mono.data(), mono.size(), 8287.0, 100, 1000) / 440),
                0.33, 0.1);
}

}  // namespace

namespace {

// Left against right and side against mid: a tone in one channel only, the
// same tone in both, and one channel at half the other's level.
TEST(AudioMeasure, StereoPictureOfPlainTones) {
    std::vector<float> left = Sine(440, 0.5, 0.0, 44100, 1);
    std::vector<float> mono = Sine(440, 0.5, 1.0, 44100, 1);
    std::vector<float> half = Sine(440, 0.5, 0.5, 44100, 1);
    EXPECT_GT(MeasureStereo(left.data(), left.size() / 2).leftMinusRightDb, 100);
    EXPECT_NEAR(MeasureStereo(left.data(), left.size() / 2).sideMinusMidDb, 0.0, 1e-6);
    const StereoFigures m = MeasureStereo(mono.data(), mono.size() / 2);
    EXPECT_NEAR(m.leftMinusRightDb, 0.0, 1e-6);
    EXPECT_LT(m.sideMinusMidDb, -100);
    const StereoFigures h = MeasureStereo(half.data(), half.size() / 2);
    EXPECT_NEAR(h.leftMinusRightDb, 6.02, 0.01);
    EXPECT_NEAR(h.sideMinusMidDb, -9.54, 0.01);  // (1 - 0.5) / (1 + 0.5)
}

// The speaker's high-pass: -6 dB at its corner, an octave and more below it
// nearly nothing, a decade above it all.
TEST(AudioMeasure, HighPassKeepsTheTopAndDropsTheBass) {
    const struct {
        double hz, db, tolerance;
    } cases[] = {{300, -6.02, 0.1}, {100, -38.3, 0.5}, {3000, 0.0, 0.05}};
    for (const auto& c : cases) {
        std::vector<float> s = Sine(c.hz, 0.5, 1.0, 44100, 3);
        std::vector<float> out = HighPassed(s.data(), s.size() / 2, 44100, 300);
        // skip the first second, where the filters settle
        const size_t settled = 2 * 44100;
        EXPECT_NEAR(RmsDbfs(out.data() + settled, (out.size() - settled) / 2) -
                        RmsDbfs(s.data() + settled, (s.size() - settled) / 2),
                    c.db, c.tolerance)
            << c.hz << " Hz";
    }
}

// A bass channel that plays one rhythm in three bars over changing notes and
// another in the fourth has two rhythms, the commonest in three quarters of them.
TEST(AudioMeasure, BarRhythmsIgnorePitchAndCountOnsets) {
    ModFile mod;
    mod.channels = 8;
    mod.order = {0, 0};
    mod.patterns.assign(1, std::vector<ModCell>(64 * 8));
    for (int bar = 0; bar < 4; ++bar) {
        const std::vector<int> rows = bar < 3 ? std::vector<int>{0, 6, 8} : std::vector<int>{0, 4};
        for (int r : rows) {
            mod.patterns[0][(bar * 16 + r) * 8 + 4].period = 428 - 20 * bar;  // channel 5
        }
    }
    ModPass pass;
    pass.playedPatterns = {0, 0};
    const BarRhythms r = CountBarRhythms(mod, pass, 4);
    EXPECT_EQ(r.bars, 8);
    EXPECT_EQ(r.distinct, 2);
    EXPECT_DOUBLE_EQ(r.topShare, 0.75);
    EXPECT_EQ(CountBarRhythms(mod, pass, 0).bars, 0);  // a silent channel has none
}

// What WriteWav16 writes ReadWavStereo reads back, to the 16-bit step; a mono
// file is refused.
TEST(AudioMeasure, WavFilesReadBackWhatWasWritten) {
    const std::string path = ::testing::TempDir() + "/audio-measure-roundtrip.wav";
    std::vector<float> s = Sine(1000, 0.7, -0.5, 22050, 0.1);
    WriteWav16(s, 22050, path);
    int rate = 0;
    std::vector<float> back = ReadWavStereo(path, &rate);
    EXPECT_EQ(rate, 22050);
    ASSERT_EQ(back.size(), s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        ASSERT_NEAR(back[i], s[i], 1.0 / 32768) << i;
    }
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    bytes[22] = 1;  // the channel count
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    EXPECT_THROW(ReadWavStereo(path, &rate), std::runtime_error);
    std::remove(path.c_str());
}

}  // namespace
