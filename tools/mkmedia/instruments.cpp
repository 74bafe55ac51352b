// Instrument synthesis from tables: looped additive voices (harmonic spectra,
// optionally a chorus: two quieter copies one cycle more and less over the loop,
// so they beat slowly against the middle one), decaying
// additive voices (free partial ratios, each with its own decay) and drums.
#include "tools/mkmedia/instruments.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "tools/mkmedia/periods.h"

namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kPeak = 0.94;  // every instrument peaks here; the score sets levels

struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed) {}
    double Next() {
        state = state * 1103515245u + 12345u;
        return ((state >> 9) & 0xFFFF) / 32768.0 - 1.0;
    }
};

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

Instrument Finish(std::vector<double> v, int loopStart, int loopLength, double pitch) {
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
    const int copies = voice.chorus ? 3 : 1;
    for (int c = 0; c < copies; ++c) {
        const int k = cycles + (copies == 3 ? c - 1 : 0);  // cycles over the loop
        const double weight = k == cycles ? 1.0 : 0.5;     // the pitch is the middle one
        const double fc = k * kC2Rate / loop;
        for (int h = 1; h * fc < 0.45 * kC2Rate; ++h) {
            const double a = voice.spectrum(h);
            if (a == 0) {
                continue;
            }
            const double phase = 0.37 * h * h + 1.9 * c;  // spread peaks: a lower crest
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
    return Finish(v, lead, loop, f);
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
    return Finish(v, 0, 0, f0);
}

// Drums are built for C-3, twice the C-2 rate, so a hat keeps its hiss up to 8 kHz.
constexpr double kDrumRate = 2 * kC2Rate;

// A drum: a voice of time over `seconds` at `rate`; the mean is removed so the
// drum leaves no offset, then the ends are faded.
Instrument MakeDrum(double seconds, double rate, const std::function<double(double, Noise&)>& fn) {
    Noise noise(7);
    const int total = static_cast<int>(seconds * rate);
    std::vector<double> v(total);
    for (int i = 0; i < total; ++i) {
        v[i] = fn(i / rate, noise);
    }
    double mean = 0;
    for (double x : v) {
        mean += x / total;
    }
    for (int i = 0; i < total; ++i) {
        v[i] = (v[i] - mean) * std::min(1.0, i / 8.0) * std::min(1.0, (total - i) / 80.0);
    }
    return Finish(v, 0, 0, 0);
}

// A high-passed noise source (first difference of white noise, then one pole).
struct Hiss {
    double last = 0, out = 0;
    double Next(Noise& n, double keep) {
        const double x = n.Next();
        out = keep * out + (x - last);
        last = x;
        return out;
    }
};

// Band-passed noise around a centre (a two-pole resonator).
struct Band {
    double y1 = 0, y2 = 0, a1, a2, gain;
    Band(double hz, double q, double rate) {
        const double r = std::exp(-3.141592653589793 * hz / q / rate);
        a1 = 2 * r * std::cos(kTau * hz / rate);
        a2 = -r * r;
        gain = 1 - r;
    }
    double Run(double x) {
        const double y = gain * x + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

const std::vector<LoopedVoice>& LoopedVoices() {
    static const std::vector<LoopedVoice> voices = {
        {"lead", 0, Pulse(0.25), 0.004, 0.35, 0.6, 0.0, false},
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
        {"flute", 0, Table({1.0, 0.22, 0.08, 0.03}), 0.05, 0.15, 0.85, 0.6, false},
        {"reed", 0, [](int h) { return (h % 2 ? 1.0 : 0.45) / std::pow(h, 0.9); }, 0.02, 0.15, 0.8,
         0.0, false},
        {"brass", 0, [](int h) { return 1.0 / std::pow(h, 1.15); }, 0.03, 0.35, 0.75, 2.5, true},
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

using DrumFn = std::function<Instrument()>;

const std::map<std::string, DrumFn>& Drums() {
    static const std::map<std::string, DrumFn> drums = {
        {"kick",
         [] {
             return MakeDrum(0.3, kDrumRate, [](double t, Noise&) {
                 // the pitch falls from 150 Hz to 48 Hz; the phase is its integral
                 double ph = 48 * t + 102 * (1 - std::exp(-t * 25)) / 25;
                 return std::sin(kTau * ph) * std::exp(-t * 8) + 0.3 * std::exp(-t * 300);
             });
         }},
        {"bigkick",
         [] {
             return MakeDrum(0.45, kDrumRate, [](double t, Noise& n) {
                 double ph = 42 * t + 140 * (1 - std::exp(-t * 30)) / 30;
                 return std::tanh(1.8 * std::sin(kTau * ph) * std::exp(-t * 6)) +
                        0.2 * n.Next() * std::exp(-t * 120);
             });
         }},
        {"snare",
         [] {
             Band band(1800, 1.2, kDrumRate);
             return MakeDrum(0.22, kDrumRate, [band](double t, Noise& n) mutable {
                 return 2.2 * band.Run(n.Next()) * std::exp(-t * 18) +
                        0.5 * std::sin(kTau * 185 * t) * std::exp(-t * 30);
             });
         }},
        {"brush",
         [] {
             Band band(3000, 0.8, kDrumRate);
             return MakeDrum(0.25, kDrumRate, [band](double t, Noise& n) mutable {
                 return band.Run(n.Next()) * std::min(1.0, t / 0.01) * std::exp(-t * 14);
             });
         }},
        {"clap",
         [] {
             Band band(1400, 1.5, kDrumRate);
             return MakeDrum(0.25, kDrumRate, [band](double t, Noise& n) mutable {
                 // three quick bursts, then the tail
                 double env = std::exp(-std::fmod(t, 0.011) * 300) * (t < 0.033) +
                              (t >= 0.033) * std::exp(-(t - 0.033) * 16);
                 return 3 * band.Run(n.Next()) * env;
             });
         }},
        {"hat",
         [] {
             Hiss hiss;
             return MakeDrum(0.15, kDrumRate, [hiss](double t, Noise& n) mutable {
                 return hiss.Next(n, -0.3) * std::exp(-t * 26);
             });
         }},
        {"openhat",
         [] {
             Hiss hiss;
             return MakeDrum(0.4, kDrumRate, [hiss](double t, Noise& n) mutable {
                 return hiss.Next(n, -0.3) * std::exp(-t * 9);
             });
         }},
        {"shaker",
         [] {
             Hiss hiss;
             return MakeDrum(0.12, kDrumRate, [hiss](double t, Noise& n) mutable {
                 return hiss.Next(n, 0.2) * std::sin(3.141592653589793 * std::min(1.0, t / 0.12));
             });
         }},
        {"crash",
         [] {
             Hiss hiss;
             return MakeDrum(1.6, kDrumRate, [hiss](double t, Noise& n) mutable {
                 return hiss.Next(n, 0.1) * std::exp(-t * 2.6);
             });
         }},
        {"tom",
         [] {
             return MakeDrum(0.35, kDrumRate, [](double t, Noise& n) {
                 double ph = 95 * t + 60 * (1 - std::exp(-t * 12)) / 12;
                 return std::sin(kTau * ph) * std::exp(-t * 9) +
                        0.08 * n.Next() * std::exp(-t * 60);
             });
         }},
        {"rim",
         [] {
             return MakeDrum(0.06, kDrumRate, [](double t, Noise& n) {
                 return (std::sin(kTau * 1650 * t) + 0.6 * std::sin(kTau * 2470 * t) +
                         0.4 * n.Next()) *
                        std::exp(-t * 90);
             });
         }},
        {"drip",
         [] {
             return MakeDrum(0.18, kDrumRate, [](double t, Noise&) {
                 // a drop: a sine gliding up from 900 Hz
                 double ph = 900 * t + 600 * t * t / 0.18;
                 return std::sin(kTau * ph) * std::exp(-t * 28);
             });
         }},
        {"anvil",
         [] {
             return MakeDrum(0.7, kDrumRate, [](double t, Noise& n) {
                 const double parts[][3] = {
                     {523, 1.0, 7}, {1327, 0.6, 9}, {2341, 0.4, 12}, {3673, 0.25, 16}};
                 double v = 0.3 * n.Next() * std::exp(-t * 80);
                 for (const auto& p : parts) {
                     v += p[1] * std::sin(kTau * p[0] * t) * std::exp(-p[2] * t);
                 }
                 return v;
             });
         }},
    };
    return drums;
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
    auto drum = Drums().find(name);
    if (drum != Drums().end()) {
        return drum->second();
    }
    throw std::runtime_error("unknown instrument '" + name + "'");
}
