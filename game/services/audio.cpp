// The game's sound and music calls: each is handed to the trace, then to the sound
// library.
#include "game/services/audio.h"

#include "platform/audio/sound.h"

namespace {

SoundCallHook g_SoundCallHook = nullptr;

void ReportCall(const char* op, const char* file) {
    if (g_SoundCallHook != nullptr) {
        g_SoundCallHook(op, file);
    }
}

}  // namespace

void SetSoundCallHook(SoundCallHook hook) {
    g_SoundCallHook = hook;
}

void PlaySound(const SampleSlot& slot) {
    ReportCall("sound", slot.file);
    if (slot.sample != nullptr) {
        PlaySample(slot.sample);
    }
}

void PlayMusic(const SongSlot& slot) {
    ReportCall("play", slot.file);
    if (slot.song != nullptr) {
        PlaySong(slot.song);
    }
}

void StopMusic(const SongSlot& slot) {
    ReportCall("stop", slot.file);
    if (slot.song != nullptr) {
        StopSong(slot.song);
    }
}
