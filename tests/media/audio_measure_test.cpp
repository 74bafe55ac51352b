// The measuring library against signals whose figures are known: BS.1770's
// reference (a full-scale 1 kHz sine in one channel reads -3.01 LUFS), its
// gating of silence, and the spectrum and pitch of plain sines.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/audio/loudness.h"
#include "tools/audio/spectrum.h"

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
