// The game's sound and music calls: each is traced, then handed to the sound library.
#include "game/shell/audio.h"

#include "game/shell/trace.h"
#include "platform/audio/sound.h"

void PlaySound(const SampleSlot& slot) {
    TraceSound(slot.file);
    if (slot.sample != nullptr) {
        PlaySample(slot.sample);
    }
}

void PlayMusic(const SongSlot& slot) {
    TraceMusic("play", slot.file);
    if (slot.song != nullptr) {
        PlaySong(slot.song);
    }
}

void StopMusic(const SongSlot& slot) {
    TraceMusic("stop", slot.file);
    if (slot.song != nullptr) {
        StopSong(slot.song);
    }
}
