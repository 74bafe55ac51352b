// Music and samples on SDL2_mixer, with the sound library's error numbering the
// start-up messages are written for.
#include "platform/audio/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/mix_limiter.h"
#include "platform/audio/sound_check.h"
#include "platform/files/media_folder.h"
#include "platform/files/outside_file.h"
#include "platform/files/refusal.h"

struct Song {
    Mix_Music* music = nullptr;
    // The module plays from these bytes: the mixer reads them as it goes.
    std::vector<uint8_t> bytes;
};

struct Sample {
    Mix_Chunk* chunk = nullptr;
};

namespace {

enum SoundError {
    kErrorNone = 0,
    kErrorInitialised = 1,    // the command cannot be given after SoundInit
    kErrorUninitialised = 2,  // SoundInit was not called (or failed)
    kErrorInit = 3,           // the output device could not be opened
    kErrorPlay = 5,
    kErrorFileNotFound = 9,
    kErrorFormat = 10,
    kErrorFileLoad = 11,
    kErrorInvalidParam = 15,
    kErrorChannelAlloc = 18,
};

constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;
// The mixer sums in float, which does not saturate, so the limiter sees the true
// sum of the song and every channel; SDL converts its output for the device.
constexpr Uint16 kMixFormat = AUDIO_F32SYS;

int g_error = kErrorNone;
bool g_open = false;
std::string g_deviceError;  // SDL's reason when the device could not be opened
Song* g_playing = nullptr;
std::vector<Song*> g_songs;
std::vector<Sample*> g_samples;

MixLimiter g_limiter;
int g_limiterRate = 0;
int g_limiterChannels = 0;  // the device may give other than kOutputChannels

// Runs on the audio thread after the song and all channels are mixed, on every
// block before it goes to the device.
void LimitFinalMix(void* /*unused*/, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(sizeof(float) * g_limiterChannels);
    LimitMix(&g_limiter, reinterpret_cast<float*>(stream), frames, g_limiterChannels,
             g_limiterRate);
}

// Puts the limiter on the opened mixer's output.
void StartLimiter() {
    Uint16 format = 0;
    if (Mix_QuerySpec(&g_limiterRate, &format, &g_limiterChannels) == 0 || format != kMixFormat) {
        return;  // guards the cast: Mix_OpenAudio keeps the format it is asked for
    }
    g_limiter = MixLimiter{};
    Mix_SetPostMix(LimitFinalMix, nullptr);
}

using SoundCheck = bool (*)(const uint8_t* bytes, size_t size, std::string* why);

// Reads a song or sample file whole, after a successful init, and checks it before
// the mixer sees it. A file that is not there, or that is no regular file, is a
// missing file; one of the wrong kind or size is of an unknown format. Everything
// refused that stands at the path is reported.
bool ReadSoundFile(const char* fileName, SoundCheck check, std::vector<uint8_t>* bytes) {
    if (!g_open) {
        g_error = kErrorUninitialised;
        return false;
    }
    if (fileName == nullptr) {
        g_error = kErrorFileNotFound;
        return false;
    }
    std::string why;
    uint64_t size = 0;
    if (!CheckOutsideFile(MediaPath(fileName).c_str(), UINT64_MAX, &size, &why)) {
        g_error = kErrorFileNotFound;
        if (why != kOutsideFileNotFound) {
            ReportRefusal(fileName, why.c_str());
        }
        return false;
    }
    if (!ReadOutsideFile(MediaPath(fileName).c_str(), kSoundFileMaxBytes, bytes, &why) ||
        !check(bytes->data(), bytes->size(), &why)) {
        g_error = kErrorFormat;
        ReportRefusal(fileName, why.c_str());
        return false;
    }
    return true;
}

// The linked mixer version. The test-only environment variable
// BRUMBIX_TEST_MIXER_VERSION ("2.0.99", say) stands in for it, so the refusal of a
// mismatching library can be tried without installing one.
SDL_version LinkedMixerVersion() {
    SDL_version version = *Mix_Linked_Version();
    const char* forced = std::getenv("BRUMBIX_TEST_MIXER_VERSION");
    if (forced != nullptr) {
        unsigned major = 0;
        unsigned minor = 0;
        unsigned patch = 0;
        if (std::sscanf(forced, "%u.%u.%u", &major, &minor, &patch) == 3) {
            version.major = static_cast<Uint8>(major);
            version.minor = static_cast<Uint8>(minor);
            version.patch = static_cast<Uint8>(patch);
        } else {
            version.major = 0;
            version.minor = 0;
            version.patch = 0;
        }
    }
    return version;
}

}  // namespace

bool SoundVersionMatches() {
    SDL_version built;
    SDL_MIXER_VERSION(&built);
    const SDL_version linked = LinkedMixerVersion();
    return built.major == linked.major && built.minor == linked.minor &&
           built.patch == linked.patch;
}

namespace {

// The volumes as the settings give them, 0 ... 100; the mixer counts to MIX_MAX_VOLUME.
int g_musicPercent = 100;
int g_effectsPercent = 100;

int MixerVolume(int percent) {
    const int clamped = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
    return (clamped * MIX_MAX_VOLUME + 50) / 100;
}

// The module player keeps a floor of 1 on its own volume, so music at 0 is not
// started at all: the song counts as playing and stays silent.
bool MusicSilenced() {
    return MixerVolume(g_musicPercent) == 0;
}

void ApplyVolumes() {
    Mix_VolumeMusic(MixerVolume(g_musicPercent));
    Mix_Volume(-1, MixerVolume(g_effectsPercent));
}

}  // namespace

void SetSoundVolumes(int musicPercent, int effectsPercent) {
    g_musicPercent = musicPercent;
    g_effectsPercent = effectsPercent;
    if (!g_open) {
        return;
    }
    ApplyVolumes();
    // A song that plays on in silence is halted, and started again from its beginning
    // once it may be heard.
    if (MusicSilenced()) {
        Mix_HaltMusic();
    } else if (g_playing != nullptr && g_playing->music != nullptr && Mix_PlayingMusic() == 0) {
        Mix_PlayMusic(g_playing->music, -1);
    }
}

bool SoundSetOutput(int output) {
    if (g_open) {
        g_error = kErrorInitialised;
        return false;
    }
    if (output < 0) {
        g_error = kErrorInvalidParam;
        return false;
    }
    // SDL chooses the output driver itself (SDL_AUDIODRIVER may name one).
    return true;
}

bool SoundSetWindow() {
    if (g_open) {
        g_error = kErrorInitialised;
        return false;
    }
    return true;
}

bool SoundInit(int mixRate, int channels, int flags) {
    (void)flags;
    if (g_open) {
        g_error = kErrorInitialised;
        return false;
    }
    if (mixRate <= 0 || channels <= 0) {
        g_error = kErrorInvalidParam;
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        g_deviceError = SDL_GetError();
        g_error = kErrorInit;
        return false;
    }
    Mix_Init(MIX_INIT_MOD);
    if (Mix_OpenAudio(mixRate, kMixFormat, kOutputChannels, kChunkSize) != 0) {
        g_deviceError = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_error = kErrorInit;
        return false;
    }
    Mix_AllocateChannels(channels);
    StartLimiter();
    ApplyVolumes();
    g_deviceError.clear();
    g_open = true;
    g_error = kErrorNone;
    return true;
}

int SoundGetError() {
    return g_error;
}

const char* SoundDeviceError() {
    return g_deviceError.c_str();
}

void PauseSound(bool paused) {
    if (!g_open) {
        return;
    }
    if (paused) {
        Mix_PauseMusic();
        Mix_Pause(-1);
    } else {
        Mix_ResumeMusic();
        Mix_Resume(-1);
    }
}

void SoundClose() {
    if (!g_open) {
        return;
    }
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // Handles outlive the device: their mixer data goes now, the handles stay
    // valid (and silent) until they are freed.
    for (Song* song : g_songs) {
        Mix_FreeMusic(song->music);
        song->music = nullptr;
    }
    for (Sample* sample : g_samples) {
        Mix_FreeChunk(sample->chunk);
        sample->chunk = nullptr;
    }
    g_playing = nullptr;
    // the mixer keeps its post-mix hook across a close and the next open
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

Song* LoadSong(const char* fileName) {
    Song* song = new Song;
    if (!ReadSoundFile(fileName, SongAcceptable, &song->bytes)) {
        delete song;
        return nullptr;
    }
    // Only the module decoder may take the bytes, whatever else they resemble.
    SDL_RWops* source =
        SDL_RWFromConstMem(song->bytes.data(), static_cast<int>(song->bytes.size()));
    song->music = Mix_LoadMUSType_RW(source, MUS_MOD, 1);
    if (song->music == nullptr) {
        g_error = kErrorFormat;
        ReportRefusal(fileName, "a module the mixer cannot play");
        delete song;
        return nullptr;
    }
    g_songs.push_back(song);
    return song;
}

bool PlaySong(Song* song) {
    if (!g_open) {
        g_error = kErrorUninitialised;
        return false;
    }
    if (song == nullptr || song->music == nullptr) {
        g_error = kErrorInvalidParam;
        return false;
    }
    if (!MusicSilenced() && Mix_PlayMusic(song->music, -1) != 0) {
        g_error = kErrorPlay;
        return false;
    }
    g_playing = song;
    return true;
}

bool StopSong(Song* song) {
    if (song == nullptr) {
        g_error = kErrorInvalidParam;
        return false;
    }
    if (g_open && g_playing == song) {
        Mix_HaltMusic();
        g_playing = nullptr;
    }
    return true;
}

void FreeSong(Song* song) {
    if (song == nullptr) {
        return;
    }
    if (g_playing == song) {
        if (g_open) {
            Mix_HaltMusic();
        }
        g_playing = nullptr;
    }
    if (song->music != nullptr) {
        Mix_FreeMusic(song->music);
    }
    g_songs.erase(std::remove(g_songs.begin(), g_songs.end(), song), g_songs.end());
    delete song;
}

Sample* LoadSample(const char* fileName) {
    std::vector<uint8_t> bytes;
    if (!ReadSoundFile(fileName, SampleAcceptable, &bytes)) {
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 1);
    if (chunk == nullptr) {
        g_error = kErrorFormat;
        ReportRefusal(fileName, "a sample the mixer cannot read");
        return nullptr;
    }
    Sample* sample = new Sample{chunk};
    g_samples.push_back(sample);
    return sample;
}

int PlaySample(Sample* sample) {
    if (!g_open) {
        g_error = kErrorUninitialised;
        return -1;
    }
    if (sample == nullptr || sample->chunk == nullptr) {
        g_error = kErrorInvalidParam;
        return -1;
    }
    const int channel = Mix_PlayChannel(-1, sample->chunk, 0);
    if (channel < 0) {
        g_error = kErrorChannelAlloc;
    }
    return channel;
}

void FreeSample(Sample* sample) {
    if (sample == nullptr) {
        return;
    }
    if (sample->chunk != nullptr) {
        // Freeing a chunk halts the channels still playing it.
        Mix_FreeChunk(sample->chunk);
    }
    g_samples.erase(std::remove(g_samples.begin(), g_samples.end(), sample), g_samples.end());
    delete sample;
}
