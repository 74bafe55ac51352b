// A playthrough's mix, rebuilt offline from a trace's sound and music calls as
// the game's mixer plays them: 44 100 Hz stereo in float, each call starting at
// the first mixing block after its update, 32 channels (a sample that finds
// none is dropped), music and samples scaled by the mixer's volumes.
#pragma once

#include <string>
#include <vector>

#include "tools/audio/game_trace.h"

constexpr int kMixRate = 44100;
constexpr int kMixBlockFrames = 1024;  // the mixer's chunk: one audio callback
constexpr double kUpdateSeconds = 0.030;

// The volumes as the settings give them, 0 ... 100; the mixer's gain is the nearest
// of its 0 ... 128 steps, as the game sets it.
struct MixVolumes {
    int musicPercent = 100;
    int effectsPercent = 100;
};

struct PlaythroughMix {
    std::vector<float> sum;  // interleaved stereo, before the limiter
    std::vector<int> level;  // the level of each block
    int droppedSamples = 0;  // calls that found no free channel
    int playedSamples = 0;
};

// A WAV file in the mixer's own format (float stereo at kMixRate), converted by
// SDL as the mixer converts a sample it loads.
std::vector<float> LoadMixerSample(const std::string& path);

// `mediaParent` holds media/. Throws std::runtime_error for a file it cannot read.
PlaythroughMix MixPlaythrough(const GameTrace& trace, const std::string& mediaParent,
                              const MixVolumes& volumes);
