// The synthesized instruments of the music modules. Each is 8-bit signed
// sample data tuned so that the note C-2 sounds a C (a cycle of 32 samples at
// ProTracker's C-2 rate; the bass uses 64, an octave lower).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Instrument {
    std::vector<int8_t> data;  // even length; starts with two zero bytes
    int loopStart = 0;         // in bytes, even
    int loopLength = 0;        // in bytes, even; 0 means not looped
};

// Names: lead square saw bass pad flute pluck bell kick snare hat.
// Throws std::runtime_error for an unknown name.
Instrument SynthInstrument(const std::string& name);
