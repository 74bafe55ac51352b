// audio-measure: the figures of music modules as the game plays them.
//   audio-measure [--melody N] [--bass N] [--channels] SONG.mod...
// For each song: one pass and loop period from the order list, patterns and
// repeats, channels and instruments heard, then from a libmodplug rendering of one
// pass at 44.1 kHz its loudness, peak, RMS, DC and brightness; the level of the
// melody and bass channels alone (1-based channel numbers, default 1 and 5); and
// whether the loop repeats the same audio one period later (largest difference).
// --channels adds each channel's RMS, brightness and share above 2 kHz alone.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/audio/loudness.h"
#include "tools/audio/mod_file.h"
#include "tools/audio/render.h"
#include "tools/audio/spectrum.h"

namespace {

constexpr int kRate = 44100;
// How long the longest sample rings on: the loop check starts this far past the
// loop point, where what the intro left ringing has died away.
constexpr double kRingSeconds = 2.5;

double StemRms(const std::vector<uint8_t>& bytes, int channel, double seconds) {
    std::vector<float> pcm = RenderModule(KeepChannels(bytes, {channel}), kRate, seconds);
    return RmsDbfs(pcm.data(), pcm.size() / 2);
}

// The largest sample difference between the first loop period and the next.
double LoopDifference(const std::vector<uint8_t>& bytes, const ModPass& pass) {
    const double loopStart = pass.seconds - pass.loopSeconds;
    std::vector<float> pcm = RenderModule(bytes, kRate, pass.seconds + pass.loopSeconds + 1);
    const size_t period = static_cast<size_t>(std::lround(pass.loopSeconds * kRate));
    const size_t from = static_cast<size_t>((loopStart + kRingSeconds) * kRate);
    double worst = 0;
    for (size_t i = 2 * from; i < 2 * (from + period) && i + 2 * period < pcm.size(); ++i) {
        worst = std::max(worst, static_cast<double>(std::fabs(pcm[i] - pcm[i + 2 * period])));
    }
    return worst;
}

}  // namespace

int main(int argc, char** argv) {
    int melody = 1, bass = 5;
    bool channels = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--melody" || a == "--bass") && i + 1 < argc) {
            (a == "--melody" ? melody : bass) = std::atoi(argv[++i]);
        } else if (a == "--channels") {
            channels = true;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: audio-measure [--melody N] [--bass N] SONG.mod...\n");
        return 2;
    }
    std::printf("%-10s %7s %7s %4s %4s %6s %6s %3s %4s %6s %6s %6s %7s %6s %5s %6s %8s\n", "song",
                "pass_s", "loop_s", "ord", "pat", "rep%", "bar%", "ch", "ins", "LUFS", "peak",
                "rms", "dc", "centr", ">2k%", "bass-m", "loopdiff");
    try {
        for (const std::string& f : files) {
            const std::vector<uint8_t> bytes = ReadFileBytes(f);
            const ModFile mod = ReadModFile(bytes);
            const ModPass pass = FollowOrder(mod);
            std::vector<float> pcm = RenderModule(bytes, kRate, pass.seconds);
            const size_t frames = pcm.size() / 2;
            const SpectrumFigures spec = MeasureSpectrum(pcm.data(), frames, kRate);
            const double stems =
                StemRms(bytes, bass - 1, pass.seconds) - StemRms(bytes, melody - 1, pass.seconds);
            const std::string name = f.substr(f.find_last_of('/') + 1);
            std::printf(
                "%-10s %7.3f %7.3f %4d %4d %6.1f %6.1f %3d %4d %6.2f %6.2f %6.2f %7.4f %6.0f %5.1f "
                "%6.2f %8.5f%s\n",
                name.c_str(), pass.seconds, pass.loopSeconds, pass.playedOrders,
                pass.distinctPatterns, 100 * pass.orderRepeats, 100 * pass.barRepeats, mod.channels,
                pass.instrumentsHeard, IntegratedLufs(pcm.data(), frames, kRate),
                PeakDbfs(pcm.data(), frames), RmsDbfs(pcm.data(), frames),
                MeanDc(pcm.data(), frames), spec.centroidHz, 100 * spec.shareAbove2k, stems,
                LoopDifference(bytes, pass), pass.jumps ? "" : "  (no jump: ends and restarts)");
            for (int ch = 0; channels && ch < mod.channels; ++ch) {
                std::vector<float> stem =
                    RenderModule(KeepChannels(bytes, {ch}), kRate, pass.seconds);
                const SpectrumFigures s = MeasureSpectrum(stem.data(), stem.size() / 2, kRate);
                std::printf(
                    "  channel %d: rms %6.2f dBFS, centroid %5.0f Hz, above 2 kHz %5.1f %%\n",
                    ch + 1, RmsDbfs(stem.data(), stem.size() / 2), s.centroidHz,
                    100 * s.shareAbove2k);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "audio-measure: %s\n", e.what());
        return 1;
    }
    return 0;
}
