// The game's sound and music calls. Every call is written to the trace, whether or
// not its file loaded, then handed to the sound library.
#pragma once

struct Song;
struct Sample;

struct SongSlot {
    const char* file = "";  // e.g. "media/mus2.mod"
    Song* song = nullptr;   // none when it did not load
};

struct SampleSlot {
    const char* file = "";  // e.g. "media/snd1.wav"
    Sample* sample = nullptr;
};

// Plays a sample on any free channel; silent when it did not load.
void PlaySound(const SampleSlot& slot);
// Starts a module from its beginning / stops it.
void PlayMusic(const SongSlot& slot);
void StopMusic(const SongSlot& slot);
