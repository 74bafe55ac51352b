// What a sample or song file must look like before the mixer is given it.
#include "platform/audio/sound_check.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/fixture_bytes.h"

namespace {

bool SampleOk(const std::string& bytes, std::string* why = nullptr) {
    return SampleAcceptable(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), why);
}

TEST(SoundCheck, SamplesAreWeighedByTheLengthTheirHeaderClaims) {
    constexpr uint32_t kThirtySeconds = 30 * 44100 * 4;
    // An extensible format chunk naming PCM in its subformat.
    std::string extensible = WavFile(44100, 2, 16, 16, 16, 0xFFFE);
    PutLittleEndian(&extensible, 16, 40, 4);
    extensible.insert(36, std::string(24, '\0'));
    PutLittleEndian(&extensible, 36 + 24 - 16, 1, 2);
    std::string noData = WavFile(44100, 1, 16, 4, 4);
    noData.replace(36, 4, "LIST");
    const struct {
        const char* name;
        std::string bytes;
        const char* why;  // empty: accepted
    } cases[] = {
        {"30 s at the mixer's own format", WavFile(44100, 2, 16, kThirtySeconds, kThirtySeconds),
         ""},
        {"one frame more", WavFile(44100, 2, 16, kThirtySeconds + 4, 0), "longer than 30 seconds"},
        {"30 s of 8 kHz mono bytes", WavFile(8000, 1, 8, 30 * 8000, 30 * 8000), ""},
        {"100 KB at one hertz", WavFile(1, 1, 8, 100000, 0), "longer than 30 seconds"},
        {"32-bit float", WavFile(48000, 2, 32, 4800 * 8, 4800 * 8, 3), ""},
        // A second's worth at a rate of a billion frames a second: short, but the
        // reader would reserve the 2 GiB claimed before it found the file's end.
        {"2 GiB claimed in a short file", WavFile(0x40002422, 1, 16, 0x7FFFFFF0, 64),
         "data chunk longer than the file"},
        {"the extensible format", extensible, ""},
        {"an encoding the mixer lacks", WavFile(44100, 1, 16, 16, 16, 0x55),
         "sample encoding not supported"},
        {"a width PCM does not have", WavFile(44100, 1, 12, 16, 16),
         "sample encoding not supported"},
        {"no channels", WavFile(44100, 0, 16, 16, 16), "sample format out of range"},
        {"a rate of zero", WavFile(0, 1, 16, 16, 16), "sample format out of range"},
        {"no data chunk", noData, "no data chunk"},
        {"a format chunk cut short", WavFile(44100, 1, 16, 0, 0).substr(0, 30),
         "format chunk cut short"},
        {"a tracker module", std::string(1080, '\0') + "M.K.", "not a RIFF/WAVE file"},
        {"nothing", "", "not a RIFF/WAVE file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(SampleOk(c.bytes, &why), *c.why == '\0') << why;
        if (*c.why != '\0') {
            EXPECT_EQ(why, c.why);
        }
    }
}

// Float samples that are no numbers, or are past what the float mix can hold, would reach the
// device as NaN or infinity; a loud finite one is the limiter's to tame.
TEST(SoundCheck, FloatSamplesMustBeFiniteNumbers) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    const struct {
        const char* name;
        uint16_t bits;
        std::vector<double> samples;
        bool accepted;
    } cases[] = {
        {"quiet floats", 32, {0.0, 0.5, -1.0, 1.5}, true},
        {"3e38, loud but finite", 32, {0.0, 3e38, -3e38}, true},
        {"a NaN", 32, {0.0, nan, 0.0}, false},
        {"an infinity", 32, {0.0, 0.0, kInf}, false},
        {"minus infinity first", 32, {-kInf}, false},
        {"quiet doubles", 64, {0.25, -0.75}, true},
        {"a double past the float range", 64, {0.0, 1e300}, false},
        {"a NaN double", 64, {nan}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(SampleOk(FloatWavFile(44100, c.bits, c.samples), &why), c.accepted) << why;
        if (!c.accepted) {
            EXPECT_EQ(why, "float samples that are not finite");
        }
    }
    // A NaN in the bytes after the data chunk is no sample.
    std::string after = FloatWavFile(44100, 32, {0.5});
    after += FloatWavFile(44100, 32, {nan}).substr(after.size() - 4);
    EXPECT_TRUE(SampleOk(after));
}

// Seconds of sound SDL's own WAV reader (the one the mixer uses) finds in the bytes,
// or -1 when it does not load them.
double SecondsSdlDecodes(const std::string& bytes) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec,
                       &buffer, &length) == nullptr) {
        return -1;
    }
    SDL_FreeWAV(buffer);
    const double bytesPerFrame = spec.channels * SDL_AUDIO_BITSIZE(spec.format) / 8.0;
    return length / bytesPerFrame / spec.freq;
}

// Files with more than one format chunk: the first one decides how long the mixer's
// copy gets, so the check must judge by it. Each case is held against SDL's own reader.
TEST(SoundCheck, RepeatedChunksAreWeighedAsTheMixerReadsThem) {
    const std::string slow = FormatChunk(1, 2, 16);  // 4 000 bytes: 1 000 s
    const std::string fast = FormatChunk(44100, 2, 16);
    const std::string mono = FormatChunk(22050, 1, 16);
    const std::string data = DataChunk(4000);
    const struct {
        const char* name;
        std::string bytes;
        bool accepted;
    } cases[] = {
        {"one format chunk", WaveFile(fast + data), true},
        {"one slow format chunk", WaveFile(slow + data), false},
        {"a slow one, then a fast one", WaveFile(slow + fast + data), false},
        {"a fast one, then a slow one", WaveFile(fast + slow + data), true},
        {"three, the slow one first", WaveFile(slow + fast + mono + data), false},
        {"three, the slow one last", WaveFile(mono + fast + slow + data), true},
        {"a slow one between two data chunks", WaveFile(fast + data + slow + data), true},
        {"data before any format", WaveFile(data + fast), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(SampleOk(c.bytes, &why), c.accepted) << why;
        const double seconds = SecondsSdlDecodes(c.bytes);
        EXPECT_EQ(seconds >= 0 && seconds <= kSampleMaxSeconds, c.accepted) << seconds << " s";
    }
}

TEST(SoundCheck, SongsMustCarryATrackerSignature) {
    const std::string before1080(1080, '\0');
    std::string screamTracker(48, '\0');
    screamTracker.replace(44, 4, "SCRM");
    const struct {
        const char* name;
        std::string bytes;
        bool accepted;
    } cases[] = {
        {"ProTracker", before1080 + "M.K." + std::string(100, '\0'), true},
        {"a twelve-channel module", before1080 + "12CH", true},
        {"FastTracker 2", "Extended Module: song", true},
        {"Scream Tracker 3", screamTracker, true},
        {"Impulse Tracker", "IMPM and the rest", true},
        {"a module cut before its signature", before1080 + "M.K", false},
        {"no signature where it belongs", before1080 + "WAVE", false},
        {"a sample", WavFile(44100, 1, 16, 2000, 2000), false},
        {"nothing", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        const auto* bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
        EXPECT_EQ(SongAcceptable(bytes, c.bytes.size(), &why), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(why, "not a tracker module");
        }
    }
}

}  // namespace
