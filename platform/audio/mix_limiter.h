// The soft limiter on the final mix: whatever the songs and the samples add up
// to, the output stays at or below -1 dBFS and is never clipped.
// The audio callback runs LimitMix over every mixed block, after the music and
// all channels are summed (in float, so nothing has clipped before it).
#pragma once

// Full scale is 1.0. Below the knee the curve is the identity, so a song that
// peaks below it passes untouched; above it, it bends smoothly towards the
// ceiling and never reaches it.
constexpr float kLimiterKnee = 0.7079f;     // -3 dBFS
constexpr float kLimiterCeiling = 0.8912f;  // -1 dBFS
// How fast the gain returns to 1 after a peak has pulled it down.
constexpr float kLimiterReleaseSeconds = 0.08f;

// The limiter's static transfer curve: sign kept, |x| <= knee unchanged,
// |x| above it mapped below the ceiling.
float LimiterCurve(float x);

// The gain carried from one block to the next.
struct MixLimiter {
    float gain = 1.0f;
};

// Limits `frames` frames of `channels` interleaved samples in place at sample
// rate `rate`. The gain is shared by the channels of a frame (the stereo picture
// stays put); it falls at once to what the frame's loudest channel needs under
// the curve and recovers over the release time, so a peak is held down by a
// smooth gain rather than bent sample by sample. A value that is not finite (a sum
// that overflowed) becomes silence, so every value out is finite.
void LimitMix(MixLimiter* limiter, float* samples, int frames, int channels, int rate);
