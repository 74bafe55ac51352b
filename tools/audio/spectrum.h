// Spectral figures of rendered audio (the mean of both channels, Hann-windowed
// blocks of 4096 frames) and the pitch of a sampled voice.
#pragma once

#include <cstddef>

struct SpectrumFigures {
    double centroidHz = 0;     // brightness: the power-weighted mean frequency
    double shareAbove2k = 0;   // fraction of the power above 2 kHz
    double shareBelow250 = 0;  // fraction of the power below 250 Hz
};

SpectrumFigures MeasureSpectrum(const float* interleavedStereo, size_t frames, int rate);

// The fundamental frequency of a periodic mono signal, found by autocorrelation
// between minHz and maxHz and refined on the spectrum (the lowest partial's peak,
// to a small fraction of a cent for a second of signal). 0 if none is found.
double FundamentalHz(const float* mono, size_t count, double rate, double minHz, double maxHz);
