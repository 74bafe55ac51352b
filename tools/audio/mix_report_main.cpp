// audio-mix-report: the figures of the samples, and of a playthrough's mix
// rebuilt from its trace with the game's final limiter.
//   audio-mix-report MEDIA_PARENT TRACE [--music-volume P] [--effects-volume P]
//                    [--wav OUT.wav] [--game-capture RAW]
// MEDIA_PARENT holds media/ (the build folder); the volumes, 0 ... 100 as in the
// settings, are the trace's settings line's unless given. Per sample: length, peak, DC,
// loudness, brightness and the share of its power above 250 Hz. Per level of the
// mix: the peak and clipped samples of the plain sum (what a 16-bit mix without
// limiter would clip), then after the limiter its peak, the samples over -1 dBFS
// and clipped ones, the deepest gain reduction and how long it limits by over 1 dB.
// RAW is the game's own output from SDL's disk driver, whose peak is checked too.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/mix_limiter.h"
#include "tools/audio/loudness.h"
#include "tools/audio/playthrough_mix.h"
#include "tools/audio/spectrum.h"
#include "tools/audio/wav_file.h"
#include "tools/files/input_file.h"

namespace {

constexpr int kSamples = 7;
constexpr float kMinusOneDb = 0.8912509f;

double Db(double v) {
    return v > 0 ? 20 * std::log10(v) : -200.0;
}

void PrintSamples(const std::string& mediaParent) {
    std::printf("%-9s %8s %7s %9s %7s %7s %7s\n", "sample", "length_s", "peak", "dc", "LUFS",
                "centr", ">250%");
    for (int i = 0; i < kSamples; ++i) {
        const std::string file = "media/snd" + std::to_string(i) + ".wav";
        std::vector<float> pcm = LoadMixerSample(mediaParent + "/" + file);
        const size_t frames = pcm.size() / 2;
        const double dc = MeanDc(pcm.data(), frames);
        const double peak = PeakDbfs(pcm.data(), frames);
        // the spectrum reads whole blocks: silence after a short sample changes no share
        pcm.resize(std::max<size_t>(pcm.size(), 2 * 8192), 0.0f);
        const SpectrumFigures spectrum = MeasureSpectrum(pcm.data(), pcm.size() / 2, kMixRate);
        // loudness needs a 400 ms block: the short ones have none
        const double lufs = IntegratedLufs(pcm.data(), frames, kMixRate);
        char loudness[16] = "-";
        if (std::isfinite(lufs)) {
            std::snprintf(loudness, sizeof loudness, "%.2f", lufs);
        }
        std::printf("snd%-6d %8.3f %7.2f %9.6f %7s %7.0f %7.1f\n", i,
                    static_cast<double>(frames) / kMixRate, peak, dc, loudness, spectrum.centroidHz,
                    100 * (1 - spectrum.shareBelow250));
    }
}

// The level start's first note, alone for its first 110 ms: its pitch against
// the equal-tempered A4 = 440 Hz, the songs' tuning.
void PrintLevelStartPitch(const std::string& mediaParent) {
    const std::vector<float> pcm = LoadMixerSample(mediaParent + "/media/snd0.wav");
    std::vector<float> mono;
    for (size_t i = 0; i < pcm.size() / 2 && i < kMixRate * 105 / 1000; ++i) {
        mono.push_back(pcm[2 * i]);
    }
    const double hz = FundamentalHz(mono.data(), mono.size(), kMixRate, 300, 1200);
    std::printf("snd0's first note: %.2f Hz, %+.1f cents from A4 = 440 Hz\n", hz,
                1200 * std::log2(hz / 440.0));
}

struct LevelFigures {
    size_t frames = 0;
    float peakIn = 0, peakOut = 0;
    size_t clippedIn = 0, overCeiling = 0, clippedOut = 0, limitedFrames = 0;
    float deepestGain = 1;
    std::vector<float> out;  // the limited mix of the level, for its loudness
};

void Measure(const float* in, const float* out, LevelFigures* f) {
    const float inPeak = std::max(std::fabs(in[0]), std::fabs(in[1]));
    const float outPeak = std::max(std::fabs(out[0]), std::fabs(out[1]));
    ++f->frames;
    f->peakIn = std::max(f->peakIn, inPeak);
    f->peakOut = std::max(f->peakOut, outPeak);
    for (int c = 0; c < 2; ++c) {
        f->clippedIn += std::fabs(in[c]) >= 1.0f;
        f->overCeiling += std::fabs(out[c]) > kMinusOneDb;
        f->clippedOut += std::fabs(out[c]) >= 1.0f;
    }
    if (inPeak > 1e-4f) {
        const float gain = outPeak / inPeak;
        f->deepestGain = std::min(f->deepestGain, gain);
        f->limitedFrames += gain < 0.891f;  // more than 1 dB down
    }
    f->out.push_back(out[0]);
    f->out.push_back(out[1]);
}

void PrintLevel(const char* name, const LevelFigures& f) {
    std::printf("%-6s %8.1f %8.2f %8zu %8.2f %8zu %8zu %7.2f %7.2f %7.2f\n", name,
                static_cast<double>(f.frames) / kMixRate, Db(f.peakIn), f.clippedIn, Db(f.peakOut),
                f.overCeiling, f.clippedOut, Db(f.deepestGain),
                f.frames ? 100.0 * f.limitedFrames / f.frames : 0.0,
                IntegratedLufs(f.out.data(), f.out.size() / 2, kMixRate));
}

// The game's own output as SDL's disk driver wrote it (the mixer's float stereo).
void PrintCapture(const std::string& path) {
    const std::string bytes = ReadNamedInputFile(path, kMaxCaptureBytes, "a sound capture");
    std::vector<float> pcm(bytes.size() / sizeof(float));
    std::copy(bytes.begin(), bytes.begin() + pcm.size() * sizeof(float),
              reinterpret_cast<char*>(pcm.data()));
    float peak = 0;
    size_t over = 0, clipped = 0;
    for (float v : pcm) {
        peak = std::max(peak, std::fabs(v));
        over += std::fabs(v) > kMinusOneDb;
        clipped += std::fabs(v) >= 1.0f;
    }
    std::printf(
        "\nthe game's own output (%s): %.2f s, peak %.2f dBFS, %zu samples over -1 dBFS, %zu "
        "clipped, %.2f LUFS\n",
        path.c_str(), static_cast<double>(pcm.size()) / 2 / kMixRate, Db(peak), over, clipped,
        IntegratedLufs(pcm.data(), pcm.size() / 2, kMixRate));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int musicPercent = -1, effectsPercent = -1;
    std::string wav, capture;
    for (size_t i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == "--wav") {
            wav = args[i + 1];
        } else if (args[i] == "--game-capture") {
            capture = args[i + 1];
        } else if (args[i] == "--music-volume") {
            musicPercent = std::atoi(args[i + 1].c_str());
        } else if (args[i] == "--effects-volume") {
            effectsPercent = std::atoi(args[i + 1].c_str());
        } else {
            args.clear();
        }
    }
    if (args.size() < 2 || args.size() % 2 != 0) {
        std::fprintf(stderr,
                     "usage: audio-mix-report MEDIA_PARENT TRACE [--music-volume 0-100] "
                     "[--effects-volume 0-100] [--wav OUT.wav] [--game-capture RAW]\n");
        return 2;
    }
    try {
        const std::string mediaParent = args[0];
        PrintSamples(mediaParent);
        PrintLevelStartPitch(mediaParent);

        const GameTrace trace = ReadGameTrace(args[1]);
        MixVolumes volumes;
        volumes.musicPercent = musicPercent >= 0 ? musicPercent : trace.musicPercent;
        volumes.effectsPercent = effectsPercent >= 0 ? effectsPercent : trace.effectsPercent;
        PlaythroughMix mix = MixPlaythrough(trace, mediaParent, volumes);
        std::vector<float> out = mix.sum;
        MixLimiter limiter;
        const int frames = static_cast<int>(out.size() / 2);
        for (int at = 0; at < frames; at += kMixBlockFrames) {
            LimitMix(&limiter, out.data() + 2 * at, std::min(kMixBlockFrames, frames - at), 2,
                     kMixRate);
        }
        std::printf(
            "\nplaythrough mix: %d updates of %.0f ms, music volume %d %%, effects %d %%; %d "
            "samples played, %d found no free channel\n",
            trace.lastUpdate, kUpdateSeconds * 1000, volumes.musicPercent, volumes.effectsPercent,
            mix.playedSamples, mix.droppedSamples);
        std::printf("%-6s %8s %8s %8s %8s %8s %8s %7s %7s %7s\n", "level", "seconds", "sum_pk",
                    "sum_clip", "out_pk", "out>-1dB", "out_clip", "min_gain", "lim>1dB%", "LUFS");
        std::vector<LevelFigures> levels(*std::max_element(mix.level.begin(), mix.level.end()) + 1);
        LevelFigures all;
        for (int f = 0; f < frames; ++f) {
            const int level = mix.level[f / kMixBlockFrames];
            Measure(&mix.sum[2 * f], &out[2 * f], &levels[level]);
            Measure(&mix.sum[2 * f], &out[2 * f], &all);
        }
        for (size_t l = 0; l < levels.size(); ++l) {
            PrintLevel(std::to_string(l).c_str(), levels[l]);
        }
        PrintLevel("all", all);
        if (!wav.empty()) {
            WriteWav16(out, kMixRate, wav);
        }
        if (!capture.empty()) {
            PrintCapture(capture);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "audio-mix-report: %s\n", e.what());
        return 1;
    }
    return 0;
}
