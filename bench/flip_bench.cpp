// The processor time of Screen::Flip in a real 640 x 480 window, with the software
// renderer and with the one the game gets: the upload into the streaming texture,
// the copy to the window and the present. Each flip comes a little more than a
// refresh period after the one before, as in play, so the refresh wait has nothing
// left to wait for and does not count. Needs a display (make bench runs it under
// xvfb-run when there is none).
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/display/screen.h"
#include "platform/display/window.h"
#include "platform/platform.h"

namespace {

constexpr int kWarmUpFlips = 20;
constexpr int kMeasuredFlips = 150;
// Longer than the refresh period of any display from 60 Hz up.
constexpr timespec kBetweenFlips{0, 20 * 1000 * 1000};

double ProcessCpuUs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// The name of the renderer the game window's Screen made.
const char* RendererName() {
    for (Uint32 id = 1; id < 16; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        SDL_Renderer* renderer = window != nullptr ? SDL_GetRenderer(window) : nullptr;
        SDL_RendererInfo info;
        if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0) {
            return info.name;
        }
    }
    return "?";
}

// The processor time per flip, or a negative value when no window could be had.
double MeasureFlips(const char* renderer, const char** name) {
    if (renderer != nullptr) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer);
        // Without this SDL shows a software renderer's window surface through
        // OpenGL on X11, and the flip would measure that.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    PlatformOptions options;
    options.windowed = true;
    if (!StartPlatform(options) || !CreateGameWindow("Brumbix Flip Bench")) {
        StopPlatform();
        return -1;
    }
    double perFlip = -1;
    {
        Screen screen;
        if (screen.Create(640, 480, 16)) {
            *name = RendererName();
            for (int i = 0; i < kWarmUpFlips; ++i) {
                screen.Flip();
            }
            double spent = 0;
            for (int i = 0; i < kMeasuredFlips; ++i) {
                nanosleep(&kBetweenFlips, nullptr);
                // A pixel changes every flip, as the picture does in play.
                screen.GetBack()->PutPixel(i % 640, 0, static_cast<uint32_t>(i));
                const double before = ProcessCpuUs();
                screen.Flip();
                spent += ProcessCpuUs() - before;
            }
            perFlip = spent / kMeasuredFlips;
        }
    }
    StopPlatform();
    return perFlip;
}

}  // namespace

int main(int, char**) {
    SDL_SetMainReady();
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        std::fprintf(stderr, "flip bench: needs a display (run it under xvfb-run)\n");
        return 1;
    }
    const char* softwareName = "?";
    const char* chosenName = "?";
    const double software = MeasureFlips("software", &softwareName);
    const double chosen = MeasureFlips(nullptr, &chosenName);
    if (software < 0 || chosen < 0) {
        std::fprintf(stderr, "flip bench: no window: %s\n", SDL_GetError());
        return 1;
    }
    std::printf("Flip of a 640 x 480 window, processor time per flip (%d flips):\n",
                kMeasuredFlips);
    const std::string asked = std::string("asked for software (") + softwareName + ")";
    const std::string game = std::string("as the game asks (") + chosenName + ")";
    std::printf("  %-32s %8.1f us\n", asked.c_str(), software);
    std::printf("  %-32s %8.1f us\n", game.c_str(), chosen);
    return 0;
}
