// The seven sound samples, synthesized: level start, jump, burst, three
// debris clinks and hurt.
#pragma once

#include <string>
#include <vector>

// 16-bit mono samples at kSoundRate.
constexpr int kSoundRate = 44100;

std::vector<int16_t> SynthSound(int index);  // 0 ... 6, as media/sndN.wav
void WriteWav(const std::vector<int16_t>& samples, const std::string& path);
