// Additive pulse and triangle oscillators, summed partial by partial up to a
// limit below the Nyquist frequency.
#include "tools/mkmedia/band_limited.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTau = 2 * kPi;

// The weight of a partial at frequency f: 1 up to 80 % of the limit, a cosine
// fade to 0 at 90 %.
double PartialWeight(double f, double limit) {
    const double fadeStart = 0.8 * limit, fadeEnd = 0.9 * limit;
    if (f <= fadeStart) {
        return 1.0;
    }
    if (f >= fadeEnd) {
        return 0.0;
    }
    return 0.5 + 0.5 * std::cos(kPi * (f - fadeStart) / (fadeEnd - fadeStart));
}

}  // namespace

double BandLimited(const Partials& partials, double phase, double frequency, int rate) {
    const double limit = 0.5 * rate;
    if (frequency <= 0) {
        return 0.0;
    }
    double sum = 0;
    for (int k = 1; k * frequency < 0.9 * limit; ++k) {
        const double weight = PartialWeight(k * frequency, limit);
        if (partials.shape == Partials::kPulse) {
            // +1 for the first `duty` of the cycle, -1 after it
            const double amplitude = 4 / (k * kPi) * std::sin(kPi * k * partials.duty);
            sum += weight * amplitude * std::cos(kTau * k * (phase - partials.duty / 2));
        } else if (k % 2 == 1) {
            // -1 at phase 0, +1 at phase 0.5
            sum -= weight * 8 / (kPi * kPi * k * k) * std::cos(kTau * k * phase);
        }
    }
    return sum;
}
