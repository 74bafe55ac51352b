// The final mix's soft limiter: a tanh knee above -3 dBFS towards -1 dBFS, with
// an instant attack and an exponential release.
#include "platform/audio/mix_limiter.h"

#include <algorithm>
#include <cmath>

float LimiterCurve(float x) {
    const float size = std::fabs(x);
    if (size <= kLimiterKnee) {
        return x;
    }
    const float room = kLimiterCeiling - kLimiterKnee;
    // slope 1 at the knee, so the bend has no corner
    const float limited = kLimiterKnee + room * std::tanh((size - kLimiterKnee) / room);
    // float rounding must not reach the ceiling
    return std::copysign(std::min(limited, kLimiterCeiling * 0.99999f), x);
}

void LimitMix(MixLimiter* limiter, float* samples, int frames, int channels, int rate) {
    const float release = 1.0f - std::exp(-1.0f / (kLimiterReleaseSeconds * rate));
    float gain = limiter->gain;
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + f * channels;
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c) {
            // The device never gets a NaN or an infinity, whatever summed up to one: the
            // sample check keeps them out of the files, not out of every sum.
            if (!std::isfinite(frame[c])) {
                frame[c] = 0.0f;
            }
            peak = std::max(peak, std::fabs(frame[c]));
        }
        if (gain < 1.0f) {
            // near 1 the float steps round away to nothing, which would leave the gain a
            // hair under 1 for good: the last 0.01 dB snaps back instead
            gain += (1.0f - gain) * release;
            gain = gain > 0.999f ? 1.0f : gain;
        }
        if (peak * gain > kLimiterKnee) {
            // the gain that puts this frame's peak on the curve, if lower
            gain = std::min(gain, LimiterCurve(peak) / peak);
        }
        for (int c = 0; c < channels; ++c) {
            frame[c] *= gain;
        }
    }
    limiter->gain = gain;
}
