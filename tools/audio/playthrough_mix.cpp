// The offline playthrough mix: samples converted as the mixer converts them on
// loading, songs rendered with the game's module player.
#include "tools/audio/playthrough_mix.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "tools/audio/mod_file.h"
#include "tools/audio/render.h"

namespace {

// Rebuilds a playthrough's sound from its trace as one unlimited float stereo sum, with a level
// number for each mix block. Updates are turned into block-aligned start frames, which the level
// map, the songs and the samples all share, so they stay in step. Songs are added first, each cut
// off by the next music call, then samples, which compete for a fixed number of channels. The sum
// may go beyond full scale, as nothing here clips it.
constexpr int kChannels = 32;

// The first frame of the block after the one in which `update` ends.
size_t StartFrame(int update) {
    // With blocks of 1000 frames, say, an update ending at frame 2500 would start at 3000, and one
    // ending exactly at 3000 would start at 4000.
    const double frame = update * kUpdateSeconds * kMixRate;
    return (static_cast<size_t>(frame) / kMixBlockFrames + 1) * kMixBlockFrames;
}

// The mixer's gain for a settings volume: its step of 0 ... 128 over 128.
float MixerGain(int percent) {
    const int clamped = std::clamp(percent, 0, 100);
    // Adding 50 before the integer division rounds to the nearest step: 50 % gives step 64 and a
    // gain of 0.5, 33 % gives step 42 and about 0.328.
    return static_cast<float>((clamped * 128 + 50) / 100) / 128;
}

}  // namespace

// Returns interleaved stereo floats at kMixRate, so a frame is two entries; throws when the file
// cannot be loaded or converted.
std::vector<float> LoadMixerSample(const std::string& path) {
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &wavFormat, &data, &length) == nullptr) {
        throw std::runtime_error(path + ": " + SDL_GetError());
    }
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 2,
                      kMixRate);
    cvt.len = static_cast<int>(length);
    // SDL converts in place and may need len_mult times the source size on the way, so the buffer
    // is sized for that from the start.
    std::vector<Uint8> buffer(static_cast<size_t>(length) * std::max(cvt.len_mult, 1));
    std::copy(data, data + length, buffer.begin());
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        throw std::runtime_error(path + ": " + SDL_GetError());
    }
    // After a conversion the valid size is len_cvt, not the buffer's size. When none was needed,
    // the loaded bytes are already in the target format.
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    std::vector<float> out(bytes / sizeof(float));
    std::copy(buffer.data(), buffer.data() + out.size() * sizeof(float),
              reinterpret_cast<Uint8*>(out.data()));
    return out;
}

PlaythroughMix MixPlaythrough(const GameTrace& trace, const std::string& mediaParent,
                              const MixVolumes& volumes) {
    PlaythroughMix mix;
    // The mix ends where a sound of the last update would start, so anything still ringing there
    // is cut off.
    const size_t frames = StartFrame(trace.lastUpdate);
    mix.sum.assign(2 * frames, 0.0f);
    mix.level.assign(frames / kMixBlockFrames + 1, 0);
    // each block belongs to the level of the last call before it
    for (size_t i = 0; i < trace.calls.size(); ++i) {
        const size_t from = StartFrame(trace.calls[i].update) / kMixBlockFrames;
        const size_t to = i + 1 < trace.calls.size()
                              ? StartFrame(trace.calls[i + 1].update) / kMixBlockFrames
                              : mix.level.size();
        // Blocks before the first call keep level 0. When several calls fall in one block, the
        // earlier ones get an empty range and the last one sets the level.
        std::fill(mix.level.begin() + std::min(from, mix.level.size()),
                  mix.level.begin() + std::min(to, mix.level.size()), trace.calls[i].level);
    }

    // Music: each play starts its song from the top until the next play or stop.
    const float musicGain = MixerGain(volumes.musicPercent);
    for (size_t i = 0; i < trace.calls.size(); ++i) {
        const SoundCall& call = trace.calls[i];
        if (call.kind != SoundCall::kSongPlay) {
            continue;
        }
        // Without a later music call the song runs to the end of the mix. Sample calls in between
        // do not end it.
        size_t end = frames;
        for (size_t j = i + 1; j < trace.calls.size(); ++j) {
            if (trace.calls[j].kind != SoundCall::kSample) {
                end = StartFrame(trace.calls[j].update);
                break;
            }
        }
        const size_t start = StartFrame(call.update);
        // A song replaced or stopped within its own starting block is never heard, so it is not
        // rendered.
        if (end <= start) {
            continue;
        }
        // Only the audible stretch is rendered, counted from the song's beginning.
        const std::vector<float> song =
            RenderModule(ReadFileBytes(mediaParent + "/" + call.file), kMixRate,
                         static_cast<double>(end - start) / kMixRate);
        for (size_t k = 0; k < song.size() && 2 * start + k < mix.sum.size(); ++k) {
            mix.sum[2 * start + k] += musicGain * song[k];
        }
    }

    // Samples: each on a free channel, which stays busy to the end of its block.
    const float effectsGain = MixerGain(volumes.effectsPercent);
    // Each file is loaded and converted once, however often the trace plays it.
    std::map<std::string, std::vector<float>> samples;
    // For each channel, the first frame at which it can take a new sample.
    std::vector<size_t> channelFreeAt(kChannels, 0);
    for (const SoundCall& call : trace.calls) {
        if (call.kind != SoundCall::kSample) {
            continue;
        }
        auto found = samples.find(call.file);
        if (found == samples.end()) {
            found =
                samples.emplace(call.file, LoadMixerSample(mediaParent + "/" + call.file)).first;
        }
        const std::vector<float>& sample = found->second;
        const size_t start = StartFrame(call.update);
        // Takes the lowest-numbered free channel; one that becomes free exactly at the start frame
        // counts as free.
        auto channel = std::find_if(channelFreeAt.begin(), channelFreeAt.end(),
                                    [start](size_t at) { return at <= start; });
        // With all channels busy the new sample is dropped and counted; no playing sample is cut
        // short for it.
        if (channel == channelFreeAt.end()) {
            ++mix.droppedSamples;
            continue;
        }
        ++mix.playedSamples;
        // The end is rounded up to a whole block: with blocks of 1000 frames, a sample ending at
        // 2500 would hold its channel until 3000.
        const size_t end = start + sample.size() / 2;
        *channel = (end + kMixBlockFrames - 1) / kMixBlockFrames * kMixBlockFrames;
        for (size_t k = 0; k < sample.size() && 2 * start + k < mix.sum.size(); ++k) {
            mix.sum[2 * start + k] += effectsGain * sample[k];
        }
    }
    return mix;
}
