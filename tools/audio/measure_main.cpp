// audio-measure: the figures of music modules as the game plays them.
//   audio-measure [--melody N] [--bass N] [--channels] [--sections] [--wav-dir DIR]
//                 SONG.mod...
//   audio-measure --renders SONG.wav...
// For each song: one pass and loop period from the order list, patterns and
// repeats, channels and instruments heard, then from a libmodplug rendering of one
// pass at 44.1 kHz its loudness, peak, RMS, DC and brightness; the level of the
// melody and bass channels alone (1-based channel numbers, default 1 and 5); and
// whether the loop repeats the same audio one period later (largest difference).
// A second table gives the tempo, the stereo picture (left against right, side
// against mid), the melody's loudness against the rest of the mix, what a 300 Hz
// high-pass (a laptop's speaker) takes off, and the bass channel's bar rhythms.
// --channels adds each channel's RMS, loudness, brightness and share above 2 kHz
// alone;
// --sections each order entry's start, loudness and notes a bar; --wav-dir writes
// each pass as DIR/SONG.wav. --renders reads another player's renders instead and
// gives their loudness, peak, stereo picture, high-pass loss and brightness.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/audio/bar_rhythms.h"
#include "tools/audio/loudness.h"
#include "tools/audio/mod_file.h"
#include "tools/audio/render.h"
#include "tools/audio/spectrum.h"
#include "tools/audio/stereo.h"
#include "tools/audio/wav_file.h"

namespace {

constexpr int kRate = 44100;
// How long the longest sample rings on: the loop check starts this far past the
// loop point, where what the intro left ringing has died away.
constexpr double kRingSeconds = 2.5;
constexpr double kSpeakerHighPassHz = 300;
constexpr int kRows = 64;

struct Options {
    int melody = 1, bass = 5;
    bool channels = false, sections = false, renders = false;
    std::string wavDir;
    std::vector<std::string> files;
};

std::string BaseName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

std::vector<float> RenderStem(const std::vector<uint8_t>& bytes, const std::vector<int>& keep,
                              double seconds) {
    return RenderModule(KeepChannels(bytes, keep), kRate, seconds);
}

double StemRms(const std::vector<uint8_t>& bytes, int channel, double seconds) {
    std::vector<float> pcm = RenderStem(bytes, {channel}, seconds);
    return RmsDbfs(pcm.data(), pcm.size() / 2);
}

double StemLufs(const std::vector<uint8_t>& bytes, const std::vector<int>& keep, double seconds) {
    std::vector<float> pcm = RenderStem(bytes, keep, seconds);
    return IntegratedLufs(pcm.data(), pcm.size() / 2, kRate);
}

// The drop in RMS through the speaker's high-pass, in dB (negative: a loss).
double HighPassChangeDb(const std::vector<float>& pcm) {
    const std::vector<float> high =
        HighPassed(pcm.data(), pcm.size() / 2, kRate, kSpeakerHighPassHz);
    return RmsDbfs(high.data(), high.size() / 2) - RmsDbfs(pcm.data(), pcm.size() / 2);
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

// Beats a minute, a beat being four rows: the pass's rows over its length.
double BeatsPerMinute(const ModPass& pass) {
    return pass.seconds > 0 ? 60.0 * kRows * pass.playedPatterns.size() / 4 / pass.seconds : 0;
}

void PrintSections(const ModFile& mod, const ModPass& pass, const std::vector<float>& pcm) {
    const double rowSeconds = pass.seconds / (kRows * pass.playedPatterns.size());
    for (size_t e = 0; e < pass.playedPatterns.size(); ++e) {
        const int p = pass.playedPatterns[e];
        int notes = 0;
        for (const ModCell& c : mod.patterns[p]) {
            notes += c.period != 0;
        }
        const size_t from = static_cast<size_t>(e * kRows * rowSeconds * kRate);
        const size_t to =
            std::min(pcm.size() / 2, static_cast<size_t>((e + 1) * kRows * rowSeconds * kRate));
        std::printf("  entry %2zu  pattern %2d  at %6.2f s  %6.2f LUFS  %5.1f notes a bar\n", e, p,
                    e * kRows * rowSeconds, IntegratedLufs(&pcm[2 * from], to - from, kRate),
                    notes / 4.0);
    }
}

void MeasureSongs(const Options& o) {
    std::printf("%-10s %7s %7s %4s %4s %6s %6s %3s %4s %6s %6s %6s %7s %6s %5s %6s %8s\n", "song",
                "pass_s", "loop_s", "ord", "pat", "rep%", "bar%", "ch", "ins", "LUFS", "peak",
                "rms", "dc", "centr", ">2k%", "bass-m", "loopdiff");
    std::vector<std::string> second;
    for (const std::string& f : o.files) {
        const std::vector<uint8_t> bytes = ReadFileBytes(f);
        const ModFile mod = ReadModFile(bytes);
        const ModPass pass = FollowOrder(mod);
        std::vector<float> pcm = RenderModule(bytes, kRate, pass.seconds);
        const size_t frames = pcm.size() / 2;
        const SpectrumFigures spec = MeasureSpectrum(pcm.data(), frames, kRate);
        const double stems =
            StemRms(bytes, o.bass - 1, pass.seconds) - StemRms(bytes, o.melody - 1, pass.seconds);
        const std::string name = BaseName(f);
        std::printf(
            "%-10s %7.3f %7.3f %4d %4d %6.1f %6.1f %3d %4d %6.2f %6.2f %6.2f %7.4f %6.0f %5.1f "
            "%6.2f %8.5f%s\n",
            name.c_str(), pass.seconds, pass.loopSeconds, pass.playedOrders, pass.distinctPatterns,
            100 * pass.orderRepeats, 100 * pass.barRepeats, mod.channels, pass.instrumentsHeard,
            IntegratedLufs(pcm.data(), frames, kRate), PeakDbfs(pcm.data(), frames),
            RmsDbfs(pcm.data(), frames), MeanDc(pcm.data(), frames), spec.centroidHz,
            100 * spec.shareAbove2k, stems, LoopDifference(bytes, pass),
            pass.jumps ? "" : "  (no jump: ends and restarts)");

        std::vector<int> rest;
        for (int ch = 0; ch < mod.channels; ++ch) {
            if (ch != o.melody - 1) {
                rest.push_back(ch);
            }
        }
        const StereoFigures stereo = MeasureStereo(pcm.data(), frames);
        const BarRhythms rhythms = CountBarRhythms(mod, pass, o.bass - 1);
        char line[200];
        std::snprintf(
            line, sizeof line, "%-10s %6.1f %6.2f %8.2f %9.2f %6.2f %7d %6.0f", name.c_str(),
            BeatsPerMinute(pass), stereo.leftMinusRightDb, stereo.sideMinusMidDb,
            StemLufs(bytes, {o.melody - 1}, pass.seconds) - StemLufs(bytes, rest, pass.seconds),
            HighPassChangeDb(pcm), rhythms.distinct, 100 * rhythms.topShare);
        second.push_back(line);

        for (int ch = 0; o.channels && ch < mod.channels; ++ch) {
            std::vector<float> stem = RenderStem(bytes, {ch}, pass.seconds);
            const SpectrumFigures s = MeasureSpectrum(stem.data(), stem.size() / 2, kRate);
            std::printf(
                "  channel %d: rms %6.2f dBFS, %6.2f LUFS, centroid %5.0f Hz, above 2 kHz %5.1f "
                "%%\n",
                ch + 1, RmsDbfs(stem.data(), stem.size() / 2),
                IntegratedLufs(stem.data(), stem.size() / 2, kRate), s.centroidHz,
                100 * s.shareAbove2k);
        }
        if (o.sections) {
            PrintSections(mod, pass, pcm);
        }
        if (!o.wavDir.empty()) {
            WriteWav16(pcm, kRate, o.wavDir + "/" + name.substr(0, name.find('.')) + ".wav");
        }
    }
    std::printf("\n%-10s %6s %6s %8s %9s %6s %7s %6s\n", "song", "bpm", "L-R", "side-mid",
                "lead-rest", "hp300", "rhythms", "top%");
    for (const std::string& line : second) {
        std::printf("%s\n", line.c_str());
    }
}

void MeasureRenders(const Options& o) {
    std::printf("%-14s %7s %6s %6s %6s %8s %6s %5s\n", "render", "seconds", "LUFS", "peak", "L-R",
                "side-mid", "hp300", ">2k%");
    for (const std::string& f : o.files) {
        int rate = 0;
        std::vector<float> pcm = ReadWavStereo(f, &rate);
        const size_t frames = pcm.size() / 2;
        const StereoFigures stereo = MeasureStereo(pcm.data(), frames);
        const std::vector<float> high = HighPassed(pcm.data(), frames, rate, kSpeakerHighPassHz);
        std::printf("%-14s %7.2f %6.2f %6.2f %6.2f %8.2f %6.2f %5.1f\n", BaseName(f).c_str(),
                    static_cast<double>(frames) / rate, IntegratedLufs(pcm.data(), frames, rate),
                    PeakDbfs(pcm.data(), frames), stereo.leftMinusRightDb, stereo.sideMinusMidDb,
                    RmsDbfs(high.data(), frames) - RmsDbfs(pcm.data(), frames),
                    100 * MeasureSpectrum(pcm.data(), frames, rate).shareAbove2k);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--melody" || a == "--bass") && i + 1 < argc) {
            (a == "--melody" ? o.melody : o.bass) = std::atoi(argv[++i]);
        } else if (a == "--wav-dir" && i + 1 < argc) {
            o.wavDir = argv[++i];
        } else if (a == "--channels" || a == "--sections" || a == "--renders") {
            (a == "--channels" ? o.channels : a == "--sections" ? o.sections : o.renders) = true;
        } else {
            o.files.push_back(a);
        }
    }
    if (o.files.empty()) {
        std::fprintf(stderr,
                     "usage: audio-measure [--melody N] [--bass N] [--channels] [--sections] "
                     "[--wav-dir DIR] SONG.mod...\n       audio-measure --renders SONG.wav...\n");
        return 2;
    }
    try {
        o.renders ? MeasureRenders(o) : MeasureSongs(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "audio-measure: %s\n", e.what());
        return 1;
    }
    return 0;
}
