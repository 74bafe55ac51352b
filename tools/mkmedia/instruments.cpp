// Instrument synthesis for the music modules: looped single-cycle voices with
// a decaying attack, plucked and struck voices, and three drums.
#include "tools/mkmedia/instruments.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kRate = 8287.0;  // ProTracker's playback rate at C-2
constexpr int kCycle = 32;

struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed) {}
    double Next() {
        state = state * 1103515245u + 12345u;
        return ((state >> 9) & 0xFFFF) / 32768.0 - 1.0;
    }
};

int8_t ToSample(double v) {
    return static_cast<int8_t>(std::lround(std::clamp(v, -1.0, 1.0) * 127.0));
}

// One cycle of a waveform given as a function of phase 0..1, averaged over 8
// sub-steps per sample to soften the edges (a poor man's band limit).
std::vector<double> Cycle(int length, const std::function<double(double)>& wave) {
    std::vector<double> c(length);
    for (int i = 0; i < length; ++i) {
        double sum = 0;
        for (int k = 0; k < 8; ++k) {
            sum += wave((i + k / 8.0) / length);
        }
        c[i] = sum / 8;
    }
    // smooth once round the cycle, keeping it periodic
    std::vector<double> s(length);
    for (int i = 0; i < length; ++i) {
        s[i] = 0.25 * c[(i + length - 1) % length] + 0.5 * c[i] + 0.25 * c[(i + 1) % length];
    }
    return s;
}

// A looped voice: `cycles` cycles whose level goes from `attack` over a decay
// to `sustain`, the last eight cycles flat and looped so the loop is seamless.
Instrument Looped(const std::vector<double>& cycle, int cycles, double sustain, double decayRate,
                  double fadeIn = 0.0) {
    const int n = static_cast<int>(cycle.size());
    Instrument ins;
    ins.data = {0, 0};
    const int flat = cycles - 8;
    for (int k = 0; k < cycles; ++k) {
        for (int i = 0; i < n; ++i) {
            double t = (k * n + i) / static_cast<double>(flat * n);
            double level =
                k >= flat ? sustain : sustain + (1 - sustain) * std::exp(-decayRate * t * 4);
            if (fadeIn > 0 && k < flat) {
                level *= std::min(1.0, t / fadeIn);
            }
            ins.data.push_back(ToSample(cycle[i] * level));
        }
    }
    ins.loopStart = 2 + flat * n;
    ins.loopLength = 8 * n;
    return ins;
}

double Pulse(double p, double duty) {
    return p < duty ? 0.8 : -0.8;
}

Instrument Pluck() {
    // Karplus-Strong: a burst of noise circulating through a delay line of
    // one cycle, averaged each round, so it rings and darkens.
    Noise noise(99);
    std::vector<double> line(kCycle);
    for (double& v : line) {
        v = noise.Next() * 0.9;
    }
    Instrument ins;
    ins.data = {0, 0};
    const int length = 7000;
    double prev = 0;
    for (int i = 0; i < length; ++i) {
        double& cell = line[i % kCycle];
        double out = cell;
        cell = 0.5 * (cell + prev) * 0.997;
        prev = out;
        double fade = i > length - 300 ? (length - i) / 300.0 : 1.0;
        ins.data.push_back(ToSample(out * 1.1 * fade));
    }
    return ins;
}

Instrument Bell() {
    const double f = kRate / kCycle;
    const double partials[][3] = {
        {1.0, 0.6, 3.0}, {2.0, 0.3, 5.0}, {3.01, 0.18, 8.0}, {4.2, 0.12, 11.0}, {5.43, 0.06, 15.0}};
    Instrument ins;
    ins.data = {0, 0};
    const int length = 9000;
    for (int i = 0; i < length; ++i) {
        double t = i / kRate;
        double v = 0;
        for (const auto& p : partials) {
            v += p[1] * std::sin(kTau * f * p[0] * t) * std::exp(-p[2] * t);
        }
        double attack = std::min(1.0, i / 20.0);
        double fade = i > length - 400 ? (length - i) / 400.0 : 1.0;
        ins.data.push_back(ToSample(v * 1.3 * attack * fade));
    }
    return ins;
}

Instrument Drum(double seconds, const std::function<double(double, Noise&)>& voice) {
    Noise noise(7);
    Instrument ins;
    ins.data = {0, 0};
    const int length = static_cast<int>(seconds * kRate) & ~1;
    for (int i = 0; i < length; ++i) {
        double fade = i > length - 60 ? (length - i) / 60.0 : 1.0;
        ins.data.push_back(ToSample(voice(i / kRate, noise) * fade));
    }
    return ins;
}

}  // namespace

Instrument SynthInstrument(const std::string& name) {
    if (name == "lead") {
        return Looped(Cycle(kCycle, [](double p) { return Pulse(p, 0.25); }), 40, 0.55, 1.6);
    }
    if (name == "square") {
        return Looped(Cycle(kCycle, [](double p) { return Pulse(p, 0.5) * 0.9; }), 32, 0.7, 1.2);
    }
    if (name == "saw") {
        return Looped(Cycle(kCycle, [](double p) { return 0.85 - 1.7 * p; }), 40, 0.5, 1.4);
    }
    if (name == "bass") {
        return Looped(Cycle(2 * kCycle,
                            [](double p) {
                                double tri = p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
                                return 0.7 * tri + 0.3 * Pulse(p, 0.5);
                            }),
                      24, 0.75, 1.5);
    }
    if (name == "pad") {
        return Looped(Cycle(kCycle,
                            [](double p) {
                                double v = 0;
                                for (int k = 1; k <= 6; ++k) {
                                    v += std::sin(kTau * k * p) / (k * k * 0.8);
                                }
                                return v * 0.55;
                            }),
                      64, 0.8, 0.6, 0.25);
    }
    if (name == "flute") {
        return Looped(Cycle(kCycle,
                            [](double p) {
                                return 0.75 * std::sin(kTau * p) + 0.15 * std::sin(2 * kTau * p);
                            }),
                      48, 0.85, 0.8, 0.2);
    }
    if (name == "pluck") {
        return Pluck();
    }
    if (name == "bell") {
        return Bell();
    }
    if (name == "kick") {
        return Drum(0.28, [](double t, Noise&) {
            // the pitch falls from 165 Hz to 45 Hz; the phase is its integral
            double ph = 45 * t + 120 * (1 - std::exp(-t * 22)) / 22;
            return std::sin(kTau * ph) * std::exp(-t * 9) * 1.1;
        });
    }
    if (name == "snare") {
        return Drum(0.2, [](double t, Noise& n) {
            return (0.75 * n.Next() + 0.4 * std::sin(kTau * 190 * t)) * std::exp(-t * 20);
        });
    }
    if (name == "hat") {
        double last = 0;
        return Drum(0.07, [last](double t, Noise& n) mutable {
            double v = n.Next();
            double hp = v - last;  // the difference keeps the hiss, drops the body
            last = v;
            return hp * 0.5 * std::exp(-t * 55);
        });
    }
    throw std::runtime_error("unknown instrument '" + name + "'");
}
