// Level figures of rendered audio: integrated loudness after ITU-R BS.1770
// (K-weighting and the two gates), sample peak, RMS and DC. Every function takes
// interleaved stereo floats at full scale +-1.
#pragma once

#include <cstddef>
#include <vector>

// Integrated loudness in LUFS (400 ms blocks, 75 % overlap, gates at -70 LUFS and
// 10 LU below the ungated mean). -inf (or -70 and below) for silence.
double IntegratedLufs(const float* interleavedStereo, size_t frames, int rate);

// The largest absolute sample of either channel, in dBFS.
double PeakDbfs(const float* interleavedStereo, size_t frames);

// RMS over both channels, in dBFS (0 dBFS is a full-scale square wave).
double RmsDbfs(const float* interleavedStereo, size_t frames);

// Mean of both channels, as a fraction of full scale.
double MeanDc(const float* interleavedStereo, size_t frames);

// The signal through a fourth-order Linkwitz-Riley high-pass at `hz` (two
// second-order Butterworth sections: -6 dB at `hz`, 24 dB an octave below it), a
// small speaker's crossover, for what a laptop leaves of the bass.
std::vector<float> HighPassed(const float* interleavedStereo, size_t frames, int rate, double hz);
