// The stereo picture of rendered audio: how far it leans to one side and how
// much of it a mono speaker would lose. Every function takes interleaved stereo
// floats.
#pragma once

#include <cstddef>

struct StereoFigures {
    double leftMinusRightDb = 0;  // RMS of the left channel against the right one
    double sideMinusMidDb = 0;    // RMS of (L - R) / 2 against (L + R) / 2
};

StereoFigures MeasureStereo(const float* interleavedStereo, size_t frames);
