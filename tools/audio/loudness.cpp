// BS.1770 loudness: the two K-weighting biquads are derived for any sample rate
// from their analogue prototypes (the shelf and high-pass of the standard).
#include "tools/audio/loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Measures interleaved stereo samples (gated loudness, peak, RMS and mean offset) and can return a
// high-passed copy. Filtering goes through Biquad, whose state runs on from sample to sample, so
// each channel and each stage needs its own instance. For loudness, filtered samples become 100 ms
// energies, then overlapping blocks, which pass two gates.
constexpr double kPi = 3.14159265358979323846;

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double Run(double x) {
        double y = b0 * x + z1;
        // z1 takes the old z2, so it must be updated first.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The high shelf of +4 dB above about 1.7 kHz that models the head.
Biquad Shelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent prewarps the frequency, so the bilinear transform keeps f0 in place at each
    // rate.
    const double k = std::tan(kPi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// The second-order high-pass at 38 Hz (the "RLB" curve).
Biquad HighPass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double ToLufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare)
                          : -std::numeric_limits<double>::infinity();
}

}  // namespace

double IntegratedLufs(const float* s, size_t frames, int rate) {
    // K-weighted energy per 100 ms step, summed over both channels.
    const size_t step = static_cast<size_t>(rate) / 10;
    std::vector<double> steps;
    Biquad shelf[2] = {Shelf(rate), Shelf(rate)}, hp[2] = {HighPass(rate), HighPass(rate)};
    double acc = 0;
    for (size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < 2; ++c) {
            double y = hp[c].Run(shelf[c].Run(s[2 * i + c]));
            acc += y * y;
        }
        if ((i + 1) % step == 0) {
            // Dividing by frames alone keeps the sum of both channels' powers; frames after the
            // last whole step are dropped.
            steps.push_back(acc / step);
            acc = 0;
        }
    }
    // 400 ms blocks: four steps, one step apart.
    std::vector<double> blocks;
    // Seven steps give four blocks; fewer than four give none, and the result is then minus
    // infinity.
    for (size_t i = 0; i + 4 <= steps.size(); ++i) {
        blocks.push_back((steps[i] + steps[i + 1] + steps[i + 2] + steps[i + 3]) / 4.0);
    }
    auto gatedMean = [&blocks](double gateLufs) {
        double sum = 0;
        size_t n = 0;
        for (double b : blocks) {
            if (ToLufs(b) > gateLufs) {
                sum += b;
                ++n;
            }
        }
        return n ? sum / n : 0.0;
    };
    const double ungated = gatedMean(-70.0);
    if (ungated <= 0) {
        return -std::numeric_limits<double>::infinity();
    }
    // The second gate sits 10 below the first mean but not under -70: a mean of -20 gives -30, a
    // mean of -65 gives -70.
    return ToLufs(gatedMean(std::max(-70.0, ToLufs(ungated) - 10.0)));
}

double PeakDbfs(const float* s, size_t frames) {
    double peak = 0;
    for (size_t i = 0; i < 2 * frames; ++i) {
        peak = std::max(peak, static_cast<double>(std::fabs(s[i])));
    }
    // The floor keeps silence finite, at -240 dB.
    return 20.0 * std::log10(std::max(peak, 1e-12));
}

double RmsDbfs(const float* s, size_t frames) {
    double sum = 0;
    for (size_t i = 0; i < 2 * frames; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    // As a power, 1e-24 is also -240 dB; the divisor of at least 1 avoids 0 / 0 without frames.
    return 10.0 * std::log10(std::max(sum / std::max<size_t>(1, 2 * frames), 1e-24));
}

double MeanDc(const float* s, size_t frames) {
    double sum = 0;
    for (size_t i = 0; i < 2 * frames; ++i) {
        sum += s[i];
    }
    // Both channels share one mean, so opposite offsets cancel.
    return frames ? sum / (2.0 * frames) : 0.0;
}

std::vector<float> HighPassed(const float* s, size_t frames, int rate, double hz) {
    const double k = std::tan(kPi * hz / rate), q = 1 / std::sqrt(2.0);
    const double a0 = 1.0 + k / q + k * k;
    // Two equal Butterworth sections in series make a fourth-order high-pass, 6 dB down at hz,
    // which must lie below half the rate.
    const Biquad section = {1 / a0, -2 / a0, 1 / a0, 2.0 * (k * k - 1.0) / a0,
                            (1.0 - k / q + k * k) / a0};
    Biquad first[2] = {section, section}, second[2] = {section, section};
    std::vector<float> out(2 * frames);
    for (size_t i = 0; i < 2 * frames; ++i) {
        out[i] = static_cast<float>(second[i % 2].Run(first[i % 2].Run(s[i])));
    }
    return out;
}
