// Stereo WAV files for rendered audio: written as 16-bit PCM for listening and
// spectrograms, read from 16-bit or float PCM (another player's render).
#pragma once

#include <string>
#include <vector>

// Interleaved stereo floats at full scale +-1, clamped into 16 bits. Throws
// std::runtime_error when the file cannot be written.
void WriteWav16(const std::vector<float>& interleavedStereo, int rate, const std::string& path);

// The samples of a stereo WAV file as interleaved floats, and its rate. Throws
// std::runtime_error for a file that is not 16-bit or 32-bit float stereo PCM.
std::vector<float> ReadWavStereo(const std::string& path, int* rate);
