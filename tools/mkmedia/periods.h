// ProTracker's note periods (finetune 0) and the sample rate they stand for: a
// note plays its sample at kPalClock / period samples a second.
#pragma once

#include <array>

constexpr double kPalClock = 3546895.0;

// C-1 to B-3.
constexpr std::array<int, 36> kPeriods = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453, 428, 404, 381, 360, 339, 320,
    302, 285, 269, 254, 240, 226, 214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

// The rate at which C-2 plays a sample; the instruments are built for it.
constexpr double kC2Rate = kPalClock / 428.0;
