// Oscillators built from their partials, each kept below the Nyquist
// frequency, so a sweep or a vibrato never folds a harmonic back down into the
// audible band (as a naive square or triangle does).
#pragma once

// A waveform by its harmonic series; its DC term is left out.
struct Partials {
    enum Shape { kPulse, kTriangle } shape = kPulse;
    double duty = 0.5;  // the pulse's high part of the cycle, 0 < duty < 1
};

// One sample of the band-limited waveform at `phase` (in cycles) for a
// fundamental of `frequency` Hz at sample rate `rate`. Partials fade out
// between 80 % and 90 % of the Nyquist frequency, so one that crosses the
// limit during a sweep does not switch off with a click. The level matches the
// naive waveform: a square or a triangle swings about +-1.
double BandLimited(const Partials& partials, double phase, double frequency, int rate);
