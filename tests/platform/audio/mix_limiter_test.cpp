// The final mix's limiter: its curve is the identity below the knee and stays
// under the ceiling above it, and the running limiter holds any stack of sounds
// under the ceiling without touching a quiet mix.
#include "platform/audio/mix_limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int kRate = 44100;

TEST(MixLimiter, CurveIsTheIdentityBelowTheKneeAndMonotonicUnderTheCeiling) {
    for (float x = 0.0f; x <= kLimiterKnee; x += 0.001f) {
        EXPECT_EQ(LimiterCurve(x), x);
        EXPECT_EQ(LimiterCurve(-x), -x);
    }
    float last = LimiterCurve(kLimiterKnee);
    for (float x = kLimiterKnee; x < 64.0f; x *= 1.001f) {
        const float y = LimiterCurve(x);
        EXPECT_LT(y, kLimiterCeiling) << x;
        EXPECT_GE(y, last) << x;
        EXPECT_EQ(LimiterCurve(-x), -y) << x;
        last = y;
    }
    EXPECT_LT(LimiterCurve(1e30f), kLimiterCeiling);
    // no corner at the knee: just above it the curve still follows x closely
    EXPECT_NEAR(LimiterCurve(kLimiterKnee + 0.01f), kLimiterKnee + 0.01f, 1e-4f);
}

// Interleaved stereo: a tone of `level` (full scale 1) at 440 Hz in both channels.
std::vector<float> Tone(float level, double seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate) * 2);
    for (size_t i = 0; i < s.size() / 2; ++i) {
        const float v = level * static_cast<float>(std::sin(6.283185307 * 440 * i / kRate));
        s[2 * i] = v;
        s[2 * i + 1] = -v;
    }
    return s;
}

// Runs the limiter over `s` in blocks of 1024 frames, as the audio callback does.
void LimitInBlocks(MixLimiter* limiter, std::vector<float>* s) {
    const int frames = static_cast<int>(s->size() / 2);
    for (int at = 0; at < frames; at += 1024) {
        LimitMix(limiter, s->data() + 2 * at, std::min(1024, frames - at), 2, kRate);
    }
}

TEST(MixLimiter, HoldsEveryStackUnderTheCeilingAndRecovers) {
    for (float level : {0.9f, 1.0f, 2.0f, 13.0f, 1000.0f}) {
        MixLimiter limiter;
        std::vector<float> s = Tone(level, 0.5);
        LimitInBlocks(&limiter, &s);
        float peak = 0;
        for (float v : s) {
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_LT(peak, kLimiterCeiling) << level;
        // a loud stretch is held down by a steady gain, not flattened to a square
        EXPECT_GT(peak, kLimiterKnee) << level;

        std::vector<float> quiet = Tone(0.3f, 1.5);
        const std::vector<float> original = quiet;
        LimitInBlocks(&limiter, &quiet);
        // after half a second the gain is back at 1 exactly
        const std::vector<float> secondHalf(quiet.begin() + quiet.size() / 2, quiet.end());
        EXPECT_EQ(secondHalf,
                  std::vector<float>(original.begin() + original.size() / 2, original.end()))
            << level << " has not recovered";
    }
}

// Sums that overflowed, or samples that were never numbers: what goes to the device is finite
// and under the ceiling, and the gain recovers afterwards.
TEST(MixLimiter, NothingButFiniteValuesComeOut) {
    const float inf = std::numeric_limits<float>::infinity();
    const float max = std::numeric_limits<float>::max();
    MixLimiter limiter;
    std::vector<float> s = Tone(0.3f, 1.0);
    const float odd[] = {std::nanf(""), inf, -inf, max, -max, 3e38f};
    for (size_t i = 0; i < 6; ++i) {
        s[1000 + 2 * i] = odd[i];
        s[1000 + 2 * i + 1] = odd[5 - i];
    }
    LimitInBlocks(&limiter, &s);
    for (float v : s) {
        ASSERT_TRUE(std::isfinite(v));
        ASSERT_LT(std::fabs(v), kLimiterCeiling);
    }
    EXPECT_EQ(limiter.gain, 1.0f);
}

TEST(MixLimiter, LeavesAMixBelowTheKneeUntouched) {
    MixLimiter limiter;
    std::vector<float> s = Tone(kLimiterKnee, 0.3);
    const std::vector<float> original = s;
    LimitInBlocks(&limiter, &s);
    EXPECT_EQ(s, original);
}

}  // namespace
