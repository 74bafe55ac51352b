// The game's sound and music calls. Every call is handed to the trace, whether or
// not its file loaded, then to the sound library.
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

// Called with every sound call before it is made: op is "sound" for a sample,
// "play" or "stop" for a module. The trace sets it while it is open; none by default.
using SoundCallHook = void (*)(const char* op, const char* file);
void SetSoundCallHook(SoundCallHook hook);
