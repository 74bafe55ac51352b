// Left against right and side against mid, as RMS ratios over the whole signal.
#include "tools/audio/stereo.h"

#include <algorithm>
#include <cmath>

namespace {

double RatioDb(double numerator, double denominator) {
    return 10.0 * std::log10(std::max(numerator, 1e-24) / std::max(denominator, 1e-24));
}

}  // namespace

StereoFigures MeasureStereo(const float* s, size_t frames) {
    double left = 0, right = 0, mid = 0, side = 0;
    for (size_t i = 0; i < frames; ++i) {
        const double l = s[2 * i], r = s[2 * i + 1];
        left += l * l;
        right += r * r;
        mid += 0.25 * (l + r) * (l + r);
        side += 0.25 * (l - r) * (l - r);
    }
    return {RatioDb(left, right), RatioDb(side, mid)};
}
