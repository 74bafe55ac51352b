// Averaged power spectrum by a radix-2 FFT, and a pitch finder by autocorrelation.
#include "tools/audio/spectrum.h"

#include <cmath>
#include <complex>
#include <vector>

namespace {

// Measures how the power of stereo audio spreads over frequency, and finds the pitch of a mono
// signal. Both share Fft, which works in place. MeasureSpectrum adds up the power of overlapping
// blocks and reduces it to ratios. FundamentalHz goes from coarse to fine: Correlation scores the
// lags, PeakLag sharpens the chosen one to a fraction of a sample, and a long spectrum near that
// pitch gives the final figure.
constexpr double kPi = 3.14159265358979323846;
constexpr size_t kBlock = 4096;

// The length must be a power of two, since bit is halved and len doubled down and up to it. The
// result is not divided by n.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // j counts in bit-reversed order by carrying from the top bit down: for n = 8 it runs 4, 2, 6,
    // 1, 5, 3, 7. Swapping only when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * kPi / len);
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Normalized autocorrelation of x at a lag, over the part both copies cover.
double Correlation(const float* x, size_t n, size_t lag) {
    double xy = 0, xx = 0, yy = 0;
    for (size_t i = 0; i + lag < n; ++i) {
        xy += static_cast<double>(x[i]) * x[i + lag];
        xx += static_cast<double>(x[i]) * x[i];
        yy += static_cast<double>(x[i + lag]) * x[i + lag];
    }
    // Dividing by the energy of both stretches makes the score independent of loudness, at most 1.
    // A silent stretch scores 0 rather than dividing by zero.
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0.0;
}

// The peak of the correlation between two lags, with parabolic interpolation.
double PeakLag(const float* x, size_t n, size_t from, size_t to) {
    size_t best = from;
    double bestC = -2;
    for (size_t lag = from; lag <= to; ++lag) {
        double c = Correlation(x, n, lag);
        if (c > bestC) {
            bestC = c;
            best = lag;
        }
    }
    // A peak at either end of the range has no neighbour inside it to fit a parabola through, so
    // the whole lag is returned.
    if (best <= from || best >= to) {
        return static_cast<double>(best);
    }
    // With l = 0.8, a peak of 1.0 and r = 0.9, d is -0.3 and the shift is 0.5 * -0.1 / -0.3, about
    // 0.17 of a lag towards the higher neighbour.
    const double l = Correlation(x, n, best - 1), r = Correlation(x, n, best + 1);
    const double d = l - 2 * bestC + r;
    return best + (d < 0 ? 0.5 * (l - r) / d : 0.0);
}

}  // namespace

SpectrumFigures MeasureSpectrum(const float* s, size_t frames, int rate) {
    std::vector<double> power(kBlock / 2 + 1, 0.0);
    std::vector<std::complex<double>> buf(kBlock);
    // Blocks advance by half their length, so what the window fades at one block's edge counts
    // fully in the next. Fewer than 4096 frames give no block, and the figures stay 0.
    for (size_t start = 0; start + kBlock <= frames; start += kBlock / 2) {
        for (size_t i = 0; i < kBlock; ++i) {
            const double w = 0.5 - 0.5 * std::cos(2 * kPi * i / kBlock);
            buf[i] = w * 0.5 * (s[2 * (start + i)] + s[2 * (start + i) + 1]);
        }
        Fft(buf);
        for (size_t k = 0; k <= kBlock / 2; ++k) {
            power[k] += std::norm(buf[k]);
        }
    }
    SpectrumFigures f;
    double total = 0, weighted = 0, above = 0, below = 0;
    // Bin 0 is left out, so a constant offset does not count. At 44100 Hz a bin is about 10.77 Hz
    // wide: bin 186 (2002.6 Hz) is the first above 2 kHz, bin 23 (247.6 Hz) the last below 250 Hz.
    for (size_t k = 1; k <= kBlock / 2; ++k) {
        const double hz = static_cast<double>(k) * rate / kBlock;
        total += power[k];
        weighted += hz * power[k];
        above += hz > 2000 ? power[k] : 0;
        below += hz < 250 ? power[k] : 0;
    }
    if (total > 0) {
        f.centroidHz = weighted / total;
        f.shareAbove2k = above / total;
        f.shareBelow250 = below / total;
    }
    return f;
}

double FundamentalHz(const float* x, size_t n, double rate, double minHz, double maxHz) {
    const size_t shortest = static_cast<size_t>(rate / maxHz);
    const size_t longest = static_cast<size_t>(rate / minHz) + 1;
    // Even the longest lag must leave more than half of the signal to compare.
    if (longest * 2 >= n || shortest < 2) {
        return 0;
    }
    // The first lag whose correlation comes near the best one is the period (a
    // later peak would be a multiple of it).
    std::vector<double> c(longest + 2);
    double best = 0;
    for (size_t lag = shortest; lag <= longest + 1; ++lag) {
        c[lag] = Correlation(x, n, lag);
        best = std::max(best, c[lag]);
    }
    size_t coarse = 0;
    // A tone of 441 Hz at 44100 Hz peaks at lags 100, 200 and 300; stopping at the first avoids an
    // answer an octave or more too low.
    for (size_t lag = shortest + 1; lag <= longest && !coarse; ++lag) {
        if (c[lag] >= 0.75 * best && c[lag] >= c[lag - 1] && c[lag] >= c[lag + 1]) {
            coarse = lag;
        }
    }
    if (!coarse) {
        return 0;
    }
    // Refine on the spectrum: the strongest peak within 3 % of the coarse pitch, on
    // a Hann-windowed, zero-padded FFT, interpolated on the log of its magnitude.
    const double coarseHz = rate / PeakLag(x, n, coarse - 1, coarse + 1);
    const size_t used = std::min<size_t>(n, 16384);
    // Padding 16384 samples to 65536 narrows the bins to about 0.67 Hz at 44100 Hz; a coarse 440
    // Hz is then searched from bin 634 to 674.
    std::vector<std::complex<double>> buf(65536);
    for (size_t i = 0; i < used; ++i) {
        buf[i] = x[i] * (0.5 - 0.5 * std::cos(2 * kPi * i / used));
    }
    Fft(buf);
    const double binHz = rate / buf.size();
    size_t top = 0;
    for (size_t k = static_cast<size_t>(0.97 * coarseHz / binHz);
         k <= static_cast<size_t>(1.03 * coarseHz / binHz) + 1 && k + 1 < buf.size() / 2; ++k) {
        if (!top || std::abs(buf[k]) > std::abs(buf[top])) {
            top = k;
        }
    }
    if (top < 1) {
        return coarseHz;
    }
    // The tiny addend keeps the logarithm finite where a bin is exactly zero.
    const double l = std::log(std::abs(buf[top - 1]) + 1e-30);
    const double m = std::log(std::abs(buf[top]) + 1e-30);
    const double r = std::log(std::abs(buf[top + 1]) + 1e-30);
    const double d = l - 2 * m + r;
    return (top + (d < 0 ? 0.5 * (l - r) / d : 0.0)) * binHz;
}
