// The rounds: a shuffled order each round, one untimed frame to set each batch's
// cache state, then the timed frames with a clock reading between the steps.
#include "bench/frame_rounds.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the compiler from moving work across the clock readings.
inline void Barrier() {
    // Emits no instruction; it only makes the compiler assume that all memory may have been read
    // and written here. The processor itself is not held back.
    asm volatile("" ::: "memory");
}

// Runs the steps in piece order; a null sums makes it an untimed frame. The reading after one step
// is also the start of the next, so no time falls between steps.
void RunFrame(Contender& contender, std::array<double, kPieceCount>* sums) {
    Clock::time_point before = Clock::now();
    for (int i = 0; i < kPieceCount; ++i) {
        // Calling an empty std::function would throw. A missing step still gets its slot, with
        // little more than the clock reading in it.
        if (contender.steps[static_cast<size_t>(i)]) {
            contender.steps[static_cast<size_t>(i)]();
        }
        Barrier();
        const Clock::time_point after = Clock::now();
        if (sums != nullptr) {
            (*sums)[static_cast<size_t>(i)] +=
                std::chrono::duration<double, std::micro>(after - before).count();
        }
        before = after;
    }
}

}  // namespace

void RunRounds(const RoundsPlan& plan, CacheEmptier* emptier, std::vector<Contender>* contenders) {
    std::vector<size_t> order(contenders->size());
    std::iota(order.begin(), order.end(), size_t{0});
    // A fixed seed gives the same sequence of orders on every run of a build.
    std::mt19937 shuffler(20261218);
    for (int round = 0; round < plan.rounds; ++round) {
        std::shuffle(order.begin(), order.end(), shuffler);
        for (size_t index : order) {
            Contender& c = (*contenders)[index];
            // Every frame ends with its upload, so a game-loop frame follows one.
            RunFrame(c, nullptr);
            std::array<double, kPieceCount> sums{};
            for (int frame = 0; frame < plan.framesPerRound; ++frame) {
                // Done before every frame, since the one before has filled the caches again, and
                // outside RunFrame, so it is not timed.
                if (c.state == CacheState::kCold) {
                    emptier->EmptySecondLevel();
                }
                RunFrame(c, &sums);
            }
            for (double& sum : sums) {
                sum /= plan.framesPerRound;
            }
            // Entry i belongs to round i for every contender, which is what lets Ratios pair them
            // by index.
            c.rounds.push_back(sums);
        }
    }
}

std::vector<double> StepTimes(const Contender& contender, Piece first, Piece last) {
    std::vector<double> times;
    for (const auto& round : contender.rounds) {
        double sum = 0;
        for (int i = static_cast<int>(first); i <= static_cast<int>(last); ++i) {
            sum += round[static_cast<size_t>(i)];
        }
        times.push_back(sum);
    }
    return times;
}

std::vector<double> Ratios(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        ratios.push_back(a[i] / b[i]);
    }
    return ratios;
}
