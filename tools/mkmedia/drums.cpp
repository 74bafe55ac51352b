// Drum synthesis: a table of drums, each a function of time (and a noise source)
// sampled at its note's rate, with the mean removed and the ends faded.
#include "tools/mkmedia/drums.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "tools/mkmedia/periods.h"

namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kPi = 3.141592653589793;

// The drums sound at C-3, twice the C-2 rate, so a snare keeps its crack up to
// 8 kHz; the cymbals at B-3, the period table's fastest, so they hiss up to 15 kHz.
constexpr double kDrumRate = 2 * kC2Rate;
constexpr double kCymbalRate = kPalClock / kPeriods.back();

struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed) {}
    double Next() {
        state = state * 1103515245u + 12345u;
        return ((state >> 9) & 0xFFFF) / 32768.0 - 1.0;
    }
};

using DrumVoice = std::function<double(double t, Noise& noise)>;

// A drum: `voice` over `seconds` at `rate`; the mean is removed so the drum
// leaves no offset, then the ends are faded.
Instrument MakeDrum(double seconds, double rate, const DrumVoice& voice) {
    Noise noise(7);
    const int total = static_cast<int>(seconds * rate);
    std::vector<double> v(total);
    for (int i = 0; i < total; ++i) {
        v[i] = voice(i / rate, noise);
    }
    double mean = 0;
    for (double x : v) {
        mean += x / total;
    }
    for (int i = 0; i < total; ++i) {
        v[i] = (v[i] - mean) * std::min(1.0, i / 8.0) * std::min(1.0, (total - i) / 80.0);
    }
    return EightBitInstrument(v, 0, 0, 0);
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
        const double r = std::exp(-kPi * hz / q / rate);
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

// The ring of a cymbal: inharmonic sines high up, their beating gives the metal.
double Metal(double t, double scale) {
    static const double kHz[] = {3170, 4130, 5270, 6380, 7610, 8830, 10150, 11690};
    double v = 0;
    for (int i = 0; i < 8; ++i) {
        v += std::sin(kTau * kHz[i] * scale * t + 1.7 * i) / (1 + 0.15 * i);
    }
    return v / 4;
}

using DrumBuilder = std::function<Instrument()>;

const std::map<std::string, DrumBuilder>& Drums() {
    static const std::map<std::string, DrumBuilder> drums = {
        {"kick",
         [] {
             Band beater(2600, 1.0, kDrumRate);
             return MakeDrum(0.3, kDrumRate, [beater](double t, Noise& n) mutable {
                 // the pitch falls from 150 Hz to 48 Hz; the phase is its integral.
                 // The beater's click is what a small speaker plays of it.
                 double ph = 48 * t + 102 * (1 - std::exp(-t * 25)) / 25;
                 return std::sin(kTau * ph) * std::exp(-t * 8) + 0.3 * std::exp(-t * 300) +
                        1.6 * beater.Run(n.Next()) * std::exp(-t * 90);
             });
         }},
        {"bigkick",
         [] {
             Band beater(2200, 1.0, kDrumRate);
             return MakeDrum(0.45, kDrumRate, [beater](double t, Noise& n) mutable {
                 double ph = 42 * t + 140 * (1 - std::exp(-t * 30)) / 30;
                 return std::tanh(1.8 * std::sin(kTau * ph) * std::exp(-t * 6)) +
                        0.2 * n.Next() * std::exp(-t * 120) +
                        1.4 * beater.Run(n.Next()) * std::exp(-t * 70);
             });
         }},
        {"snare",
         [] {
             Band band(1800, 1.2, kDrumRate);
             Band crack(5200, 1.5, kDrumRate);
             return MakeDrum(0.22, kDrumRate, [band, crack](double t, Noise& n) mutable {
                 const double x = n.Next();
                 return 2.2 * band.Run(x) * std::exp(-t * 18) +
                        1.2 * crack.Run(x) * std::exp(-t * 30) +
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
             Band sizzle(9000, 1.2, kCymbalRate);
             return MakeDrum(0.12, kCymbalRate, [hiss, sizzle](double t, Noise& n) mutable {
                 const double x = hiss.Next(n, -0.2);
                 return (0.5 * x + 1.5 * sizzle.Run(x) + 0.25 * Metal(t, 1.0)) * std::exp(-t * 38);
             });
         }},
        {"openhat",
         [] {
             Hiss hiss;
             Band sizzle(8500, 1.0, kCymbalRate);
             return MakeDrum(0.45, kCymbalRate, [hiss, sizzle](double t, Noise& n) mutable {
                 const double x = hiss.Next(n, -0.2);
                 return (0.5 * x + 1.5 * sizzle.Run(x) + 0.3 * Metal(t, 1.0)) * std::exp(-t * 8) *
                        std::min(1.0, t / 0.002);
             });
         }},
        {"shaker",
         [] {
             Band grains(7000, 1.5, kCymbalRate);
             return MakeDrum(0.11, kCymbalRate, [grains](double t, Noise& n) mutable {
                 // the beads swell and fall back
                 return grains.Run(n.Next()) * std::sin(kPi * std::min(1.0, t / 0.11)) *
                        std::exp(-t * 12);
             });
         }},
        {"crash",
         [] {
             Hiss hiss;
             Band wash(6000, 0.7, kCymbalRate);
             return MakeDrum(1.8, kCymbalRate, [hiss, wash](double t, Noise& n) mutable {
                 const double x = hiss.Next(n, 0.1);
                 return (0.6 * x + 1.2 * wash.Run(x) + 0.3 * Metal(t, 0.8)) * std::exp(-t * 2.4) *
                        std::min(1.0, t / 0.003);
             });
         }},
        {"ride",
         [] {
             Hiss hiss;
             return MakeDrum(1.2, kCymbalRate, [hiss](double t, Noise& n) mutable {
                 // the ping of the stick over a quiet wash
                 return 0.6 * Metal(t, 0.7) * std::exp(-t * 4) +
                        0.25 * hiss.Next(n, -0.2) * std::exp(-t * 6) +
                        0.4 * std::sin(kTau * 2650 * t) * std::exp(-t * 9);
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

bool SynthDrum(const std::string& name, Instrument* out) {
    auto it = Drums().find(name);
    if (it == Drums().end()) {
        return false;
    }
    *out = it->second();
    return true;
}
