// Sample synthesis for the game's sound effects. The tones are band-limited
// (tools/mkmedia/band_limited.h), every sound starts and ends at silence with
// short fades, carries no DC, and has its own peak level: the clinks are
// quiet because a debris burst plays dozens of them, many in the same update.
#include "tools/mkmedia/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "tools/mkmedia/band_limited.h"

namespace {

constexpr double kTau = 6.283185307179586;

// Peak levels in dBFS. The level start plays alone; jumps come often and the
// burst plays twice at a death; up to 13 clinks start in one update.
constexpr double kLevelStartPeak = -5;
constexpr double kJumpPeak = -9;
constexpr double kBurstPeak = -8;
constexpr double kClinkPeak = -22;
constexpr double kHurtPeak = -8;

struct Noise {
    uint32_t state = 0x1234567u;
    double Next() {
        state = state * 1103515245u + 12345u;
        return ((state >> 9) & 0xFFFF) / 32768.0 - 1.0;
    }
};

// The equal-tempered frequency `semitones` above (or below) A4 = 440 Hz.
double Note(int semitones) {
    return 440.0 * std::pow(2.0, semitones / 12.0);
}

double Seconds(size_t i) {
    return static_cast<double>(i) / kSoundRate;
}

std::vector<double> Blank(double seconds) {
    return std::vector<double>(static_cast<size_t>(seconds * kSoundRate), 0.0);
}

// Removes the mean without a step: the correction follows a Hann window, which
// is zero at both ends.
void RemoveDc(std::vector<double>& s) {
    double sum = 0, windowSum = 0;
    std::vector<double> window(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        window[i] = 0.5 - 0.5 * std::cos(kTau * static_cast<double>(i) / (s.size() - 1));
        sum += s[i];
        windowSum += window[i];
    }
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] -= sum / windowSum * window[i];
    }
}

// Fades in over 3 ms and out over the last 12 ms, removes DC and scales to the
// peak level (dBFS).
std::vector<int16_t> Finish(std::vector<double> s, double peakDb) {
    const size_t in = kSoundRate * 3 / 1000, out = kSoundRate * 12 / 1000;
    for (size_t i = 0; i < s.size(); ++i) {
        double f = 1.0;
        if (i < in) {
            f = static_cast<double>(i) / in;
        }
        if (i + out >= s.size()) {
            f = std::min(f, static_cast<double>(s.size() - 1 - i) / out);
        }
        s[i] *= f;
    }
    RemoveDc(s);
    double peak = 1e-9;
    for (double v : s) {
        peak = std::max(peak, std::abs(v));
    }
    // 32767 is full scale; rounding stays below the level
    const double gain = std::pow(10.0, peakDb / 20) * 32766 / peak;
    std::vector<int16_t> r(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        r[i] = static_cast<int16_t>(std::lround(s[i] * gain));
    }
    return r;
}

// A note of a little pulse-and-triangle voice, added into s at time t0.
void Chime(std::vector<double>& s, double t0, double freq, double length, double level) {
    const Partials pulse{Partials::kPulse, 0.25};
    const Partials triangle{Partials::kTriangle};
    const size_t start = static_cast<size_t>(t0 * kSoundRate);
    const size_t n = static_cast<size_t>(length * kSoundRate);
    for (size_t i = 0; i < n && start + i < s.size(); ++i) {
        const double t = Seconds(i);
        const double env = std::exp(-t * 5.0) * std::min(1.0, t * 400);
        const double ph = freq * t;
        s[start + i] += level * env *
                        (0.35 * BandLimited(pulse, ph, freq, kSoundRate) +
                         0.65 * BandLimited(triangle, ph, freq, kSoundRate));
    }
}

// A rising fanfare of open fifths, A4 D5 A5 D6, closing on the fifth under the
// top D. It starts together with the level's song, and every song opens on notes
// that make fourths and fifths with D and A (C G D, D A, E B, A E B) for longer
// than it lasts, so it fits whichever one plays, tuned as they are.
std::vector<int16_t> LevelStart() {
    auto s = Blank(1.1);
    const int notes[] = {0, 5, 12, 17};  // semitones from A4
    for (int i = 0; i < 4; ++i) {
        Chime(s, i * 0.11, Note(notes[i]), i == 3 ? 0.75 : 0.3, 0.5);
    }
    Chime(s, 0.33, Note(12), 0.7, 0.25);
    Chime(s, 0.33, Note(5), 0.7, 0.2);
    return Finish(s, kLevelStartPeak);
}

// An upward sweep of a narrow pulse.
std::vector<int16_t> Jump() {
    auto s = Blank(0.2);
    const Partials pulse{Partials::kPulse, 0.3};
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Seconds(i);
        const double f = 280 + 900 * t / 0.2;
        phase += f / kSoundRate;
        s[i] = BandLimited(pulse, phase, f, kSoundRate) * std::exp(-t * 9);
    }
    return Finish(s, kJumpPeak);
}

// A crunchy pop: noise through a band-pass that sweeps down from 3 kHz, a
// short bright crack at the start and a falling thump below it.
std::vector<int16_t> Burst() {
    auto s = Blank(0.5);
    Noise noise;
    double low = 0, band = 0, phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Seconds(i);
        // state-variable band-pass, centre falling from 3 kHz to 400 Hz
        const double centre = 2600 * std::exp(-t * 7) + 400;
        const double f = 2 * std::sin(kTau / 2 * centre / kSoundRate);
        const double n = noise.Next();
        const double high = n - low - 0.9 * band;
        band += f * high;
        low += f * band;
        const double crack = n * std::exp(-t * 120);
        const double thumpFreq = 130 * std::exp(-t * 6) + 45;
        phase += thumpFreq / kSoundRate;
        const double thump = std::sin(kTau * phase) * std::exp(-t * 11);
        s[i] = band * std::exp(-t * 8) * 0.9 + crack * 0.5 + thump * 0.45;
    }
    return Finish(s, kBurstPeak);
}

// A short metallic clink: a few inharmonic partials with a quick decay.
std::vector<int16_t> Clink(double base, double length) {
    auto s = Blank(length);
    const double ratios[] = {1.0, 2.32, 4.05};
    const double levels[] = {0.6, 0.3, 0.15};
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Seconds(i);
        double v = 0;
        for (int k = 0; k < 3; ++k) {
            v += levels[k] * std::sin(kTau * base * ratios[k] * t) * std::exp(-t * (30 + 25 * k));
        }
        s[i] = v;
    }
    return Finish(s, kClinkPeak);
}

// A falling, wobbling buzz: a square over a triangle an octave below.
std::vector<int16_t> Hurt() {
    auto s = Blank(0.42);
    const Partials square{Partials::kPulse, 0.5};
    const Partials triangle{Partials::kTriangle};
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Seconds(i);
        const double f = std::max((620 - 1000 * t) * (1 + 0.06 * std::sin(kTau * 28 * t)), 120.0);
        phase += f / kSoundRate;
        s[i] = (0.6 * BandLimited(square, phase, f, kSoundRate) +
                0.4 * BandLimited(triangle, phase * 0.5, f * 0.5, kSoundRate)) *
               std::exp(-t * 4);
    }
    return Finish(s, kHurtPeak);
}

}  // namespace

std::vector<int16_t> SynthSound(int index) {
    switch (index) {
        case 0:
            return LevelStart();
        case 1:
            return Jump();
        case 2:
            return Burst();
        case 3:
            return Clink(1850, 0.09);
        case 4:
            return Clink(2380, 0.075);
        case 5:
            return Clink(1420, 0.11);
        case 6:
            return Hurt();
        default:
            throw std::runtime_error("no sound " + std::to_string(index));
    }
}
void WriteWav(const std::vector<int16_t>& samples, const std::string& path) {
    std::vector<uint8_t> out;
    auto u16 = [&out](uint32_t v) {
        out.push_back(v & 0xFF);
        out.push_back((v >> 8) & 0xFF);
    };
    auto u32 = [&u16](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF");
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSoundRate);
    u32(kSoundRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(data);
    for (int16_t v : samples) {
        u16(static_cast<uint16_t>(v));
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) {
        throw std::runtime_error(path + ": cannot write");
    }
}
