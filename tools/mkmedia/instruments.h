// The synthesized instruments of the music modules: 8-bit signed sample data
// built for ProTracker's C-2 rate. Pitched voices are additive (every partial
// below the sample's Nyquist frequency, so nothing folds back) and tuned so that
// C-2 sounds C in A440 equal temperament, centred on the period table's own
// rounding; sustained voices loop over a whole number of cycles with no DC.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Instrument {
    std::vector<int8_t> data;  // even length; starts with two zero bytes
    int loopStart = 0;         // in bytes, even
    int loopLength = 0;        // in bytes, even; 0 means not looped
    double pitchHz = 0;        // the fundamental at C-2; 0 for drums
};

// A voice computed in doubles, scaled to the peak every instrument shares and
// written as 8-bit data after two zero bytes; the loop is in samples of `v`.
Instrument EightBitInstrument(const std::vector<double>& v, int loopStart, int loopLength,
                              double pitchHz);

// Throws std::runtime_error for an unknown name.
Instrument SynthInstrument(const std::string& name);

// The frequency C-2 sounds, and A-2 (period 254) sounds 440 Hz give or take the
// period table's rounding.
double TunedC2Hz();
