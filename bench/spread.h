// The median of a set of figures with its middle half and whole range: every bench
// that runs rounds reports its per-round figures this way.
#pragma once

#include <algorithm>
#include <vector>

struct Spread {
    double median;
    double lowQuarter;
    double highQuarter;
    double least;
    double most;
};

inline Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n == 0) {
        return Spread{0, 0, 0, 0, 0};
    }
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return Spread{median, values[n / 4], values[(n * 3) / 4 < n ? (n * 3) / 4 : n - 1],
                  values.front(), values.back()};
}
