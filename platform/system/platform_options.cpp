// The options of the run and whether the platform runs, for every part of the layer.
#include "platform/system/platform_options.h"

namespace {

PlatformOptions g_options;
bool g_started = false;

}  // namespace

const PlatformOptions& GetPlatformOptions() {
    return g_options;
}

void SetPlatformOptions(const PlatformOptions& options) {
    g_options = options;
}

bool PlatformStarted() {
    return g_started;
}

void SetPlatformStarted(bool started) {
    g_started = started;
}
