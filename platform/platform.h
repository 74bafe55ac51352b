// The platform's start and end: every part of it started in order, and stopped in
// the reverse order.
#pragma once

#include "platform/system/platform_options.h"

// Starts video and events; false when no display could be opened. Without headless
// only a real display will do: SDL's offscreen and dummy drivers are refused.
bool StartPlatform(const PlatformOptions& options);
// Why the last StartPlatform failed, as one line for standard error.
const char* GetPlatformStartError();
void StopPlatform();
