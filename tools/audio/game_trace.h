// The sound and music calls of a game trace (JSON Lines, as --trace writes
// them), with the level each falls in, for mixing a playthrough offline.
#pragma once

#include <string>
#include <vector>

struct SoundCall {
    enum Kind { kSample, kSongPlay, kSongStop } kind = kSample;
    int update = 0;
    int level = 0;
    std::string file;  // "media/snd3.wav", "media/mus2.mod"
};

struct GameTrace {
    std::vector<SoundCall> calls;  // in trace order
    int lastUpdate = 0;            // the update of the last line
    // The volumes of the settings line, 0 ... 100 (full volume without one).
    int musicPercent = 100;
    int effectsPercent = 100;
};

// Throws std::runtime_error when the file cannot be read.
GameTrace ReadGameTrace(const std::string& path);
