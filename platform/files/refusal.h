// Where the platform says that it did not take an outside file (a directory in place
// of a sample, a picture too large to decode). The game hooks its trace in here, so
// the platform never calls game code.
#pragma once

// file is the name the game gave (media/snd1.wav), why a short English reason.
using RefusalHook = void (*)(const char* file, const char* why);

// Installs the hook that hears every refusal from now on; null removes it.
void SetRefusalHook(RefusalHook hook);
// Called by whatever refuses a file; does nothing while no hook is set.
void ReportRefusal(const char* file, const char* why);
