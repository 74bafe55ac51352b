// What the final mix costs per audio callback (1024 stereo frames, 23.2 ms of
// sound): the limiter on a quiet block and on one it holds down, beside the
// mixer's own work for the same block, adding one channel with SDL's mixing in
// 16-bit (the old format) and in float (the format the limiter needs).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/mix_limiter.h"

namespace {

constexpr int kFrames = 1024;
constexpr int kRate = 44100;

std::vector<float> Block(float level) {
    std::vector<float> s(2 * kFrames);
    for (int i = 0; i < kFrames; ++i) {
        s[2 * i] = s[2 * i + 1] = level * std::sin(6.2831853f * 440 * i / kRate);
    }
    return s;
}

// A block of a sine at `level` (full scale 1): 0.3 stays under the knee, 4.0 is
// held down in every frame.
void BM_Limiter(benchmark::State& state, float level) {
    const std::vector<float> source = Block(level);
    std::vector<float> block = source;
    MixLimiter limiter;
    for (auto _ : state) {
        block = source;
        LimitMix(&limiter, block.data(), kFrames, 2, kRate);
        benchmark::DoNotOptimize(block.data());
    }
}

// The copy of the block alone, which the two limiter cases include.
void BM_BlockCopy(benchmark::State& state) {
    const std::vector<float> source = Block(0.3f);
    std::vector<float> block = source;
    for (auto _ : state) {
        block = source;
        benchmark::DoNotOptimize(block.data());
    }
}

void BM_MixOneChannelS16(benchmark::State& state) {
    std::vector<Sint16> source(2 * kFrames, 1000), out(2 * kFrames, 0);
    for (auto _ : state) {
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()),
                           reinterpret_cast<const Uint8*>(source.data()), AUDIO_S16SYS,
                           2 * kFrames * sizeof(Sint16), SDL_MIX_MAXVOLUME);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_MixOneChannelF32(benchmark::State& state) {
    std::vector<float> source = Block(0.3f), out(2 * kFrames, 0.0f);
    for (auto _ : state) {
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()),
                           reinterpret_cast<const Uint8*>(source.data()), AUDIO_F32SYS,
                           2 * kFrames * sizeof(float), SDL_MIX_MAXVOLUME);
        benchmark::DoNotOptimize(out.data());
    }
}

#define AUDIO_BENCH(registration) \
    registration->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true)
AUDIO_BENCH(BENCHMARK_CAPTURE(BM_Limiter, QuietBlock, 0.3f));
AUDIO_BENCH(BENCHMARK_CAPTURE(BM_Limiter, LoudBlock, 4.0f));
AUDIO_BENCH(BENCHMARK(BM_BlockCopy));
AUDIO_BENCH(BENCHMARK(BM_MixOneChannelS16));
AUDIO_BENCH(BENCHMARK(BM_MixOneChannelF32));

}  // namespace
