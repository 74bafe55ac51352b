// The checks a song or sample passes before the mixer sees it. The mixer decodes a
// sample whole, at its own rate, into memory, and takes any format it knows as a
// sample (a tracker module becomes a song without end): only a short RIFF/WAVE file
// goes in. A song must be a tracker module, which the mixer plays as it goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The longest sample accepted, in seconds at the mixer's rate.
constexpr uint32_t kSampleMaxSeconds = 30;
// The largest song or sample file read at all.
constexpr uint64_t kSoundFileMaxBytes = 16u * 1024 * 1024;

// True when the bytes are a RIFF/WAVE file with a format chunk the mixer reads and a
// data chunk that lasts at most kSampleMaxSeconds; otherwise false with the reason.
// The chunks are read as the mixer reads them: the first format chunk and the first
// data chunk after it count, whatever other chunks stand between or around them.
// Float samples must be finite numbers (and within the float range, for 64-bit ones).
bool SampleAcceptable(const uint8_t* bytes, size_t size, std::string* why);
// True when the bytes carry the signature of a tracker module (ProTracker and its
// multi-channel kin, Scream Tracker 3, FastTracker 2, Impulse Tracker).
bool SongAcceptable(const uint8_t* bytes, size_t size, std::string* why);
