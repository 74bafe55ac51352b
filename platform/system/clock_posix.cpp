// The clock's sleeps and the system's uptime on POSIX clocks.
#include <SDL.h>

#include <cerrno>
#include <ctime>

#include "platform/system/system_os.h"

namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;
constexpr int64_t kNanosecondsPerMs = 1000000;

int64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

}  // namespace

uint32_t SystemUptimeMs() {
    // The boot-time clock goes on through suspend, as the system's own uptime does;
    // the monotonic clock is the next best where a kernel lacks it.
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0 && clock_gettime(CLOCK_MONOTONIC, &now) != 0) {
        return static_cast<uint32_t>(SDL_GetTicks64());
    }
    const int64_t ms = static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / kNanosecondsPerMs;
    return static_cast<uint32_t>(ms);
}

void SleepToDeadline(int64_t ns) {
    const int64_t wake = MonotonicNanoseconds() + ns;
    const timespec at{static_cast<time_t>(wake / kNanosecondsPerSecond),
                      static_cast<long>(wake % kNanosecondsPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

void SleepAbout(int64_t ns) {
    timespec wait{static_cast<time_t>(ns / kNanosecondsPerSecond),
                  static_cast<long>(ns % kNanosecondsPerSecond)};
    // A signal may cut the sleep short.
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}
