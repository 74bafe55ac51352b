// Instrument synthesis from tables: looped additive voices (harmonic spectra,
// optionally a chorus: two quieter copies one cycle more and less over the loop,
// so they beat slowly against the middle one) and decaying additive voices (free
// partial ratios, each with its own decay); the drums are in drums.cpp.
#include "tools/mkmedia/instruments.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "tools/mkmedia/drums.h"
#include "tools/mkmedia/periods.h"

namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kPeak = 0.94;  // every instrument peaks here; the score sets levels

// Amplitude of harmonic h (1-based) of a waveform; negative flips its phase.
using Spectrum = std::function<double(int h)>;

double Saw(int h) {
    return 1.0 / h;
}
double Square(int h) {
    return h % 2 ? 1.0 / h : 0.0;
}
double Triangle(int h) {
    return h % 2 ? ((h / 2) % 2 ? -1.0 : 1.0) / (h * h) : 0.0;
}
Spectrum Pulse(double duty) {
    return [duty](int h) { return std::sin(3.141592653589793 * h * duty) / h; };
}
// Given amplitudes for the first harmonics, nothing above.
Spectrum Table(std::vector<double> amps) {
    return [amps](int h) { return h <= static_cast<int>(amps.size()) ? amps[h - 1] : 0.0; };
}
// A vowel: a soft harmonic series lifted around two formants.
Spectrum Vowel(double f1, double f2, double c2Hz) {
    return [=](int h) {
        const double f = h * c2Hz;
        auto bump = [f](double centre, double width) {
            return std::exp(-std::pow((f - centre) / width, 2));
        };
        return (0.25 + bump(f1, 160) + 0.6 * bump(f2, 260)) / std::sqrt(h);
    };
}

struct LoopedVoice {
    const char* name;
    int octave;  // 0: C-2 sounds C4; -1 an octave lower
    Spectrum spectrum;
    double attack;       // seconds of rise
    double decay;        // seconds until the level settles
    double sustain;      // level after the decay, of the peak 1
    double brightDecay;  // > 0: upper partials start louder and settle over the decay
    bool chorus;         // three copies, one cycle apart over the loop
};

struct Partial {
    double ratio, amp, decay;  // decay: per second
};

struct StruckVoice {
    const char* name;
    int octave;
    std::vector<Partial> partials;  // ratio 0 marks a harmonic series: amp/h^decay-slope
    double seconds;
    double attack;
};

// The period table rounds each note; C-2's pitch is set so that the notes' errors
// against equal temperament average to zero.
double ComputeTunedC2() {
    double sum = 0;
    for (size_t n = 0; n < kPeriods.size(); ++n) {
        sum += 1200 * std::log2(428.0 / kPeriods[n]) - 100.0 * (static_cast<double>(n) - 12);
    }
    const double c4 = 440.0 * std::pow(2.0, -9.0 / 12);
    return c4 * std::pow(2.0, -sum / kPeriods.size() / 1200);
}

}  // namespace

Instrument EightBitInstrument(const std::vector<double>& v, int loopStart, int loopLength,
                              double pitch) {
    double peak = 1e-9;
    for (double x : v) {
        peak = std::max(peak, std::fabs(x));
    }
    Instrument ins;
    ins.data = {0, 0};
    for (double x : v) {
        ins.data.push_back(static_cast<int8_t>(std::lround(x / peak * kPeak * 127)));
    }
    if (ins.data.size() % 2) {
        ins.data.push_back(0);
    }
    ins.loopStart = loopLength ? loopStart + 2 : 0;
    ins.loopLength = loopLength;
    ins.pitchHz = pitch;
    return ins;
}

namespace {

// Phases for harmonics 1 ... count that give one cycle the lowest peak (its RMS
// does not depend on them): the best of seeded candidates, the first a quadratic
// spread. A lower crest makes the voice louder at the peak every instrument shares.
std::vector<double> LowCrestPhases(const Spectrum& spectrum, int count) {
    constexpr int kCandidates = 64, kPoints = 512;
    std::vector<double> best(count + 1, 0.0), trial(count + 1, 0.0);
    double bestPeak = 1e300;
    uint32_t seed = 12345u;
    for (int c = 0; c < kCandidates; ++c) {
        for (int h = 1; h <= count; ++h) {
            seed = seed * 1103515245u + 12345u;
            trial[h] = c == 0 ? 0.37 * h * h : kTau * ((seed >> 8) & 0xFFFF) / 65536.0;
        }
        double peak = 0;
        for (int p = 0; p < kPoints; ++p) {
            double x = 0;
            for (int h = 1; h <= count; ++h) {
                x += spectrum(h) * std::sin(kTau * h * p / kPoints + trial[h]);
            }
            peak = std::max(peak, std::fabs(x));
        }
        if (peak < bestPeak) {
            bestPeak = peak;
            best = trial;
        }
    }
    return best;
}

Instrument MakeLooped(const LoopedVoice& voice) {
    const double f0 = TunedC2Hz() * std::pow(2.0, voice.octave);
    // The loop: a whole number of cycles in about 4000 samples, even; a whole
    // number of samples makes the pitch k * rate / length, within a cent.
    const int cycles = static_cast<int>(std::lround(4000 * f0 / kC2Rate));
    const int loop = 2 * static_cast<int>(std::lround(cycles * kC2Rate / f0 / 2));
    const double f = cycles * kC2Rate / loop;
    const int lead = static_cast<int>((voice.attack + voice.decay) * kC2Rate);
    const int total = lead + loop;
    std::vector<double> v(total, 0.0);
    const std::vector<double> phases =
        LowCrestPhases(voice.spectrum, static_cast<int>(0.45 * kC2Rate / f));
    const int copies = voice.chorus ? 3 : 1;
    for (int c = 0; c < copies; ++c) {
        const int k = cycles + (copies == 3 ? c - 1 : 0);  // cycles over the loop
        const double weight = k == cycles ? 1.0 : 0.5;     // the pitch is the middle one
        const double fc = k * kC2Rate / loop;
        for (int h = 1; h * fc < 0.45 * kC2Rate && h < static_cast<int>(phases.size()); ++h) {
            const double a = voice.spectrum(h);
            if (a == 0) {
                continue;
            }
            const double phase = phases[h] + 1.9 * c;
            for (int i = 0; i < total; ++i) {
                double bright = 1;
                if (voice.brightDecay > 0 && i < lead) {
                    const double left = 0.5 + 0.5 * std::cos(3.141592653589793 * i / lead);
                    bright += voice.brightDecay * (h - 1) / 8.0 * left;
                }
                v[i] += weight * a * bright * std::sin(kTau * h * k * i / loop + phase);
            }
        }
    }
    const int rise = std::max(1, static_cast<int>(voice.attack * kC2Rate));
    for (int i = 0; i < lead; ++i) {
        const double attack = std::min(1.0, static_cast<double>(i) / rise);
        const double u = std::max(0.0, static_cast<double>(i - rise) / std::max(1, lead - rise));
        const double settle = 0.5 + 0.5 * std::cos(3.141592653589793 * std::min(1.0, u));
        v[i] *= attack * (voice.sustain + (1 - voice.sustain) * settle);
    }
    for (int i = lead; i < total; ++i) {
        v[i] *= voice.sustain;
    }
    return EightBitInstrument(v, lead, loop, f);
}

Instrument MakeStruck(const StruckVoice& voice) {
    const double f0 = TunedC2Hz() * std::pow(2.0, voice.octave);
    const int total = static_cast<int>(voice.seconds * kC2Rate);
    std::vector<double> v(total, 0.0);
    auto add = [&](double ratio, double amp, double decay, double phase) {
        if (ratio * f0 >= 0.45 * kC2Rate) {
            return;
        }
        for (int i = 0; i < total; ++i) {
            const double t = i / kC2Rate;
            v[i] += amp * std::exp(-decay * t) * std::sin(kTau * ratio * f0 * t + phase);
        }
    };
    for (const Partial& p : voice.partials) {
        if (p.ratio > 0) {
            add(p.ratio, p.amp, p.decay, 0);
        } else {
            // a harmonic series: amplitude amp / h^1.1, decay growing with h
            for (int h = 1; h < 40; ++h) {
                add(h, p.amp / std::pow(h, 1.1), p.decay * (1 + 0.35 * (h - 1)), 0.3 * h);
            }
        }
    }
    const int rise = std::max(1, static_cast<int>(voice.attack * kC2Rate));
    const int fall = std::min(total / 4, 400);
    for (int i = 0; i < total; ++i) {
        v[i] *= std::min(1.0, static_cast<double>(i) / rise) *
                std::min(1.0, static_cast<double>(total - i) / fall);
    }
    return EightBitInstrument(v, 0, 0, f0);
}

const std::vector<LoopedVoice>& LoopedVoices() {
    static const std::vector<LoopedVoice> voices = {
        {"lead", 0, Pulse(0.25), 0.004, 0.2, 0.85, 0.0, false},
        {"square", 0, Square, 0.004, 0.3, 0.65, 0.0, false},
        {"saw", 0, Saw, 0.006, 0.4, 0.6, 0.8, false},
        {"bass", -1, [](int h) { return 0.7 * Triangle(h) + 0.35 * Square(h); }, 0.004, 0.25, 0.7,
         1.5, false},
        {"subbass", -1, Table({1.0, 0.35, 0.12, 0.05}), 0.006, 0.2, 0.8, 0.0, false},
        {"fatbass", -1, Saw, 0.004, 0.3, 0.6, 1.2, false},
        {"pad", 0, [](int h) { return h <= 10 ? 1.0 / (h * h * 0.7 + 0.3) : 0.0; }, 0.25, 0.3, 0.85,
         0.0, true},
        {"strings", 0, [](int h) { return 1.0 / std::pow(h, 1.3); }, 0.09, 0.2, 0.9, 0.0, true},
        {"organ", 0, Table({1.0, 0.8, 0.5, 0.55, 0, 0.4, 0, 0.35, 0, 0.15, 0, 0.1}), 0.01, 0.05,
         0.95, 0.0, false},
        {"flute", 0, Table({1.0, 0.5, 0.3, 0.2, 0.14, 0.1, 0.07, 0.05, 0.035, 0.025}), 0.04, 0.1,
         0.95, 0.3, false},
        {"ocarina", 0, Table({1.0, 0.3, 0.45, 0.15, 0.22, 0.08, 0.12, 0.05, 0.06, 0.03, 0.03}),
         0.03, 0.1, 0.95, 0.4, false},
        {"reed", 0, [](int h) { return (h % 2 ? 1.0 : 0.45) / std::pow(h, 0.9); }, 0.02, 0.15, 0.8,
         0.0, false},
        {"brass", 0, [](int h) { return 1.0 / std::pow(h, 1.1); }, 0.03, 0.25, 0.9, 1.2, false},
        {"fuzz", 0, [](int h) { return h % 2 ? 1.0 / std::pow(h, 0.8) : 0.25 / h; }, 0.004, 0.3,
         0.65, 0.0, false},
        {"choir", 0, Vowel(700, 1150, 261.6), 0.2, 0.2, 0.9, 0.0, true},
    };
    return voices;
}

const std::vector<StruckVoice>& StruckVoices() {
    static const std::vector<StruckVoice> voices = {
        {"pluck", 0, {{0, 1.0, 2.2}}, 1.1, 0.002},
        {"harp", 0, {{0, 1.0, 1.4}, {1, 0.6, 1.0}}, 1.6, 0.003},
        {"keys", 0, {{0, 1.0, 1.5}, {2, 0.25, 3.0}, {1, 0.4, 0.8}}, 1.5, 0.003},
        {"kalimba", 0, {{1, 1.0, 3.0}, {5.9, 0.25, 14}, {3.0, 0.08, 10}}, 1.0, 0.002},
        {"marimba", 0, {{1, 1.0, 2.6}, {3.93, 0.35, 9}, {9.2, 0.14, 18}}, 1.2, 0.002},
        {"bell",
         0,
         {{1, 0.6, 2.5}, {2, 0.3, 4}, {3.01, 0.2, 6}, {4.2, 0.14, 9}, {5.43, 0.08, 12}},
         1.8,
         0.002},
        {"glock",
         0,
         {{1, 1.0, 2.2}, {2.76, 0.35, 6}, {5.40, 0.18, 10}, {8.93, 0.1, 14}},
         1.5,
         0.001},
        {"timpani",
         -1,
         {{1, 1.0, 2.5}, {1.5, 0.5, 3.5}, {1.99, 0.35, 4.5}, {2.44, 0.2, 6}},
         1.2,
         0.004},
    };
    return voices;
}

}  // namespace

double TunedC2Hz() {
    static const double hz = ComputeTunedC2();
    return hz;
}

Instrument SynthInstrument(const std::string& name) {
    for (const LoopedVoice& v : LoopedVoices()) {
        if (name == v.name) {
            return MakeLooped(v);
        }
    }
    for (const StruckVoice& v : StruckVoices()) {
        if (name == v.name) {
            return MakeStruck(v);
        }
    }
    Instrument drum;
    if (SynthDrum(name, &drum)) {
        return drum;
    }
    throw std::runtime_error("unknown instrument '" + name + "'");
}
