// Preloaded into the game by brumbix_frame_wait_bench: notes the monotonic time of
// every SDL_RenderPresent and, when the process ends, writes them (nanoseconds, one
// a line) to the file that BRUMBIX_PRESENT_TIMES names. The game itself is not
// changed for the measurement; it pays one clock reading per present.
#include <dlfcn.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kMostPresents = 1 << 16;
int64_t g_times[kMostPresents];
int g_count = 0;

using PresentFunction = void (*)(void*);

PresentFunction RealPresent() {
    static const PresentFunction real =
        reinterpret_cast<PresentFunction>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    return real;
}

__attribute__((destructor)) void WriteTimes() {
    const char* name = std::getenv("BRUMBIX_PRESENT_TIMES");
    FILE* file = name != nullptr ? std::fopen(name, "w") : nullptr;
    if (file == nullptr) {
        return;
    }
    for (int i = 0; i < g_count; ++i) {
        std::fprintf(file, "%lld\n", static_cast<long long>(g_times[i]));
    }
    std::fclose(file);
}

}  // namespace

extern "C" void SDL_RenderPresent(void* renderer) {
    RealPresent()(renderer);
    if (g_count < kMostPresents) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        g_times[g_count++] = static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    }
}
