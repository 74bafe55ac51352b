// Sample synthesis for the game's sound effects. Every sound starts and ends
// at silence with short fades, so nothing clicks.
#include "tools/mkmedia/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace {

constexpr double kTau = 6.283185307179586;

struct Noise {
    uint32_t state = 0x1234567u;
    double Next() {
        state = state * 1103515245u + 12345u;
        return ((state >> 9) & 0xFFFF) / 32768.0 - 1.0;
    }
};

// A band-limited-ish square: the sign of a sine softened near the edges.
double Square(double phase, double duty = 0.5) {
    double p = phase - std::floor(phase);
    return p < duty ? 1.0 : -1.0;
}

double Tri(double phase) {
    double p = phase - std::floor(phase);
    return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
}

std::vector<double> Blank(double seconds) {
    return std::vector<double>(static_cast<size_t>(seconds * kSoundRate), 0.0);
}

// Softens, scales to the wanted peak level, and fades in over 3 ms and out
// over the last 12 ms.
std::vector<int16_t> Finish(std::vector<double> s, double peakLevel) {
    const size_t in = kSoundRate * 3 / 1000, out = kSoundRate * 12 / 1000;
    // a DC blocker (narrow pulses are lopsided), then a gentle one-pole
    // low-pass that takes the edge off the raw waveforms
    double lastIn = 0, hp = 0, y = 0;
    for (double& v : s) {
        hp = v - lastIn + 0.995 * hp;
        lastIn = v;
        y += (hp - y) * 0.45;
        v = y;
    }
    double peak = 1e-9;
    for (double v : s) {
        peak = std::max(peak, std::abs(v));
    }
    const double gain = peakLevel / peak;
    std::vector<int16_t> r(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        double f = 1.0;
        if (i < in) {
            f = static_cast<double>(i) / in;
        }
        if (i + out >= s.size()) {
            f = std::min(f, static_cast<double>(s.size() - 1 - i) / out);
        }
        double v = std::clamp(s[i] * gain * f, -1.0, 1.0);
        r[i] = static_cast<int16_t>(std::lround(v * 32767));
    }
    return r;
}

// A note of a little square-and-triangle voice, added into s at time t0.
void Chime(std::vector<double>& s, double t0, double freq, double length, double level) {
    size_t start = static_cast<size_t>(t0 * kSoundRate);
    size_t n = static_cast<size_t>(length * kSoundRate);
    for (size_t i = 0; i < n && start + i < s.size(); ++i) {
        double t = static_cast<double>(i) / kSoundRate;
        double env = std::exp(-t * 5.0) * std::min(1.0, t * 400);
        double ph = freq * t;
        s[start + i] += level * env * (0.45 * Square(ph, 0.25) + 0.55 * Tri(ph));
    }
}

std::vector<int16_t> LevelStart() {
    auto s = Blank(1.1);
    const double notes[] = {523.25, 659.26, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) {
        Chime(s, i * 0.11, notes[i], i == 3 ? 0.75 : 0.3, 0.5);
    }
    Chime(s, 0.33, 783.99 * 1.003, 0.7, 0.25);
    Chime(s, 0.33, 659.26, 0.7, 0.2);
    return Finish(s, 0.7);
}

std::vector<int16_t> Jump() {
    auto s = Blank(0.2);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kSoundRate;
        double f = 280 + 900 * t / 0.2;
        phase += f / kSoundRate;
        s[i] = Square(phase, 0.3) * std::exp(-t * 9);
    }
    return Finish(s, 0.55);
}

std::vector<int16_t> Burst() {
    auto s = Blank(0.5);
    Noise noise;
    double phase = 0, lp = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kSoundRate;
        lp += (noise.Next() - lp) * (0.6 - 0.5 * t / 0.5);
        double f = 160 * std::exp(-t * 6) + 40;
        phase += f / kSoundRate;
        s[i] = lp * std::exp(-t * 7) * 0.9 + std::sin(kTau * phase) * std::exp(-t * 10) * 0.8;
    }
    return Finish(s, 0.85);
}

// A short metallic clink: a few inharmonic partials with a quick decay.
std::vector<int16_t> Clink(double base, double length) {
    auto s = Blank(length);
    const double ratios[] = {1.0, 2.32, 4.05};
    const double levels[] = {0.6, 0.3, 0.15};
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kSoundRate;
        double v = 0;
        for (int k = 0; k < 3; ++k) {
            v += levels[k] * std::sin(kTau * base * ratios[k] * t) * std::exp(-t * (30 + 25 * k));
        }
        s[i] = v;
    }
    return Finish(s, 0.5);
}

std::vector<int16_t> Hurt() {
    auto s = Blank(0.42);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kSoundRate;
        double f = (620 - 1000 * t) * (1 + 0.06 * std::sin(kTau * 28 * t));
        phase += std::max(f, 120.0) / kSoundRate;
        s[i] = (0.6 * Square(phase, 0.5) + 0.4 * Tri(phase * 0.5)) * std::exp(-t * 4);
    }
    return Finish(s, 0.6);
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
