// Renders a module as the game hears it: libmodplug with the settings SDL2_mixer
// gives it (FIR resampling, oversampling, no effects, master volume 256), looping
// the way the mixer does (libmodplug plays once, the mixer starts it again).
#pragma once

#include <cstdint>
#include <vector>

// Interleaved stereo floats, `seconds` long (the song repeats as needed).
std::vector<float> RenderModule(const std::vector<uint8_t>& modBytes, int rate, double seconds);

// The same module with every channel but those in `keep` (0-based) silenced.
std::vector<uint8_t> KeepChannels(const std::vector<uint8_t>& modBytes,
                                  const std::vector<int>& keep);
