// Music modules and sound samples on SDL2_mixer: 44 100 Hz, 32 channels, mixed in
// float under a soft limiter (platform/audio/mix_limiter.h) that keeps the output at
// or below -1 dBFS. The error codes follow the sound library numbering the game's
// messages are written for (3: the output device could not be opened, 9: file not
// found, 10: unknown format ...).
#pragma once

struct Song;
struct Sample;

// True when the linked mixer library is the version the game was built with.
bool SoundVersionMatches();
bool SoundSetOutput(int output);
bool SoundSetWindow();
bool SoundInit(int mixRate, int channels, int flags);
int SoundGetError();
// Why the output device could not be opened, in SDL's words; empty when it was.
const char* SoundDeviceError();
void SoundClose();
// The music's and the samples' volumes, 0 ... 100 (100: the mixer's full volume), from the
// settings; kept for a device opened later.
void SetSoundVolumes(int musicPercent, int effectsPercent);
// Pauses (or resumes) the music and every sample where they are; the game's pause
// calls it. Nothing happens without an open device.
void PauseSound(bool paused);

// Each returns null (and sets the error) when the file cannot be loaded.
Song* LoadSong(const char* fileName);
// Starts the module from its beginning, looping.
bool PlaySong(Song* song);
bool StopSong(Song* song);
void FreeSong(Song* song);

Sample* LoadSample(const char* fileName);
// Plays on any free channel; returns the channel or -1.
int PlaySample(Sample* sample);
void FreeSample(Sample* sample);
