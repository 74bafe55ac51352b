// Sound on SDL2_mixer with the dummy driver (and the disk driver, which writes the final
// mix out): start-up errors, handles, playing, the limit on the output.
#include "platform/audio/sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/test_env.h"

namespace {

constexpr int kDeviceError = 3;
constexpr int kNotInitialised = 2;
constexpr int kFileNotFound = 9;
constexpr int kUnknownFormat = 10;

std::string WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    return WriteScratchFile(name, std::string(bytes.begin(), bytes.end()));
}

// Least significant byte first, as RIFF wants: 11025, which is 0x2B11, becomes 11 2B 00 00.
void Put32(std::vector<uint8_t>* bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes->push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// A 0.1 s mono 8-bit WAV of a square wave.
std::vector<uint8_t> TinyWav() {
    const uint32_t rate = 11025;
    const uint32_t frames = rate / 10;
    std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, and 1102 frames of one byte bring it to 1138.
    Put32(&bytes, 36 + frames);
    for (char c : std::string("WAVEfmt ")) {
        bytes.push_back(static_cast<uint8_t>(c));
    }
    Put32(&bytes, 16);
    bytes.insert(bytes.end(), {1, 0, 1, 0});  // PCM, one channel
    Put32(&bytes, rate);
    Put32(&bytes, rate);
    bytes.insert(bytes.end(), {1, 0, 8, 0});  // block align 1, 8 bits
    for (char c : std::string("data")) {
        bytes.push_back(static_cast<uint8_t>(c));
    }
    Put32(&bytes, frames);
    for (uint32_t i = 0; i < frames; ++i) {
        // A period of 50 frames, about 220 Hz, swinging 72 either side of 128, the silence of
        // unsigned 8-bit sound.
        bytes.push_back((i / 25) % 2 != 0 ? 200 : 56);
    }
    return bytes;
}

// A four-channel module: one sample, one pattern with one note.
std::vector<uint8_t> TinyMod() {
    // The 20-byte title, 31 headers of 30 bytes, two single bytes and 128 orders make 1080, the
    // offset where the M.K. signature belongs. A change of size in any of them would move it.
    std::vector<uint8_t> bytes(20, 0);
    for (int s = 0; s < 31; ++s) {
        std::vector<uint8_t> header(30, 0);
        if (s == 0) {
            header[22] = 0;  // length in words, big-endian: 32 words
            header[23] = 32;
            header[25] = 64;  // volume
            header[29] = 1;   // repeat length 1 word
        }
        bytes.insert(bytes.end(), header.begin(), header.end());
    }
    bytes.push_back(1);  // song length
    bytes.push_back(127);
    std::vector<uint8_t> order(128, 0);
    bytes.insert(bytes.end(), order.begin(), order.end());
    for (char c : std::string("M.K.")) {
        bytes.push_back(static_cast<uint8_t>(c));
    }
    std::vector<uint8_t> pattern(64 * 4 * 4, 0);
    // row 0, channel 0: sample 1, period 428 (C-2)
    pattern[0] = 0x01;
    // The low four bits of the byte before and this byte form the period: 0x1AC = 428.
    pattern[1] = 0xAC;
    pattern[2] = 0x10;
    bytes.insert(bytes.end(), pattern.begin(), pattern.end());
    // 64 signed bytes, matching the 32 words given in the header, alternating between -64 and 64.
    for (int i = 0; i < 64; ++i) {
        bytes.push_back(static_cast<uint8_t>(i % 2 != 0 ? 0x40 : 0xC0));
    }
    return bytes;
}

bool StartSound() {
    // The && stops at the first failure, so SoundInit is reached only when the two settings before
    // it were accepted.
    return SoundSetOutput(2) && SoundSetWindow() && SoundInit(44100, 32, 0);
}

TEST(Sound, ABrokenOutputDriverFailsWithTheDeviceError) {
    SetEnv("SDL_AUDIODRIVER", "nonexistent");
    EXPECT_FALSE(StartSound());
    EXPECT_EQ(SoundGetError(), kDeviceError);
    // Every call stays safe after the failed start.
    EXPECT_EQ(LoadSong("nothing.mod"), nullptr);
    EXPECT_EQ(SoundGetError(), kNotInitialised);
    EXPECT_EQ(LoadSample("nothing.wav"), nullptr);
    EXPECT_EQ(PlaySample(nullptr), -1);
    EXPECT_FALSE(PlaySong(nullptr));
    StopSong(nullptr);
    FreeSong(nullptr);
    FreeSample(nullptr);
    SoundClose();
    SetEnv("SDL_AUDIODRIVER", "dummy");
    EXPECT_TRUE(StartSound());
    EXPECT_EQ(SoundGetError(), 0);
    EXPECT_FALSE(SoundInit(44100, 32, 0));  // only once
    SoundClose();
}

TEST(Sound, SongsAndSamplesLoadPlayAndFree) {
    SetEnv("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(StartSound());
    const std::string wav = WriteBytes("tiny.wav", TinyWav());
    const std::string mod = WriteBytes("tiny.mod", TinyMod());
    const std::string junk = WriteBytes("junk.wav", std::vector<uint8_t>(100, 'j'));

    EXPECT_EQ(LoadSample(ScratchFile("missing.wav").c_str()), nullptr);
    EXPECT_EQ(SoundGetError(), kFileNotFound);
    EXPECT_EQ(LoadSample(junk.c_str()), nullptr);
    EXPECT_EQ(SoundGetError(), kUnknownFormat);

    Sample* sample = LoadSample(wav.c_str());
    ASSERT_NE(sample, nullptr);
    const int first = PlaySample(sample);
    const int second = PlaySample(sample);
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    EXPECT_NE(first, second);  // any free channel, of 32

    Song* song = LoadSong(mod.c_str());
    ASSERT_NE(song, nullptr);
    EXPECT_TRUE(PlaySong(song));
    EXPECT_TRUE(StopSong(song));
    EXPECT_TRUE(PlaySong(song));

    // Freed before the device closes, as the shutdown does, and after it too.
    FreeSample(sample);
    Song* late = LoadSong(mod.c_str());
    ASSERT_NE(late, nullptr);
    FreeSong(song);
    SoundClose();
    EXPECT_FALSE(PlaySong(late));
    FreeSong(late);
    std::remove(wav.c_str());
    std::remove(mod.c_str());
    std::remove(junk.c_str());
}

size_t FileSize(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return 0;
    }
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fclose(file);
    return size > 0 ? static_cast<size_t>(size) : 0;
}

// Waits until the disk driver has written at least size bytes, at most 10 s.
void WaitForFileSize(const std::string& path, size_t size) {
    for (int i = 0; i < 1000 && FileSize(path) < size; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The disk driver's output from byte from on, as the mixer's float samples.
std::vector<float> ReadMix(const std::string& path, size_t from) {
    std::vector<float> mix;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return mix;
    }
    const size_t size = FileSize(path);
    mix.resize(size > from ? (size - from) / sizeof(float) : 0);
    std::fseek(file, static_cast<long>(from), SEEK_SET);
    mix.resize(std::fread(mix.data(), sizeof(float), mix.size(), file));
    std::fclose(file);
    return mix;
}

float Peak(const std::vector<float>& mix) {
    float peak = 0;
    for (float v : mix) {
        peak = std::max(peak, std::fabs(v));
    }
    return peak;
}

// Both volumes at 0 while a song and 32 samples play: not one sample of the output is
// other than 0. The song, silent so far, is heard from the moment its volume rises.
TEST(Sound, VolumeZeroIsSilence) {
    const std::string out = ScratchFile("silent.raw");
    std::remove(out.c_str());
    SetEnv("SDL_AUDIODRIVER", "disk");
    SetEnv("SDL_DISKAUDIOFILE", out.c_str());
    // Real time, as in the test below: SDL on Windows returns every variable in one buffer.
    SetSoundVolumes(0, 0);
    ASSERT_TRUE(StartSound());
    const std::string wav = WriteBytes("quiet.wav", TinyWav());
    const std::string mod = WriteBytes("quiet.mod", TinyMod());
    Sample* sample = LoadSample(wav.c_str());
    Song* song = LoadSong(mod.c_str());
    ASSERT_NE(sample, nullptr);
    ASSERT_NE(song, nullptr);
    EXPECT_TRUE(PlaySong(song));
    for (int i = 0; i < 32; ++i) {
        EXPECT_GE(PlaySample(sample), 0);
    }
    const size_t halfSecond = 44100 / 2 * 2 * sizeof(float);
    WaitForFileSize(out, FileSize(out) + halfSecond);
    const size_t silentPart = FileSize(out);
    SetSoundVolumes(100, 0);
    WaitForFileSize(out, silentPart + halfSecond);
    SoundClose();
    FreeSample(sample);
    FreeSong(song);
    SetSoundVolumes(100, 100);
    SetEnv("SDL_AUDIODRIVER", "dummy");

    const std::vector<float> mix = ReadMix(out, 0);
    ASSERT_GE(mix.size() * sizeof(float), silentPart + halfSecond);
    const std::vector<float> silent(mix.begin(), mix.begin() + silentPart / sizeof(float));
    EXPECT_EQ(Peak(silent), 0.0f);
    EXPECT_GT(Peak(ReadMix(out, silentPart)), 0.01f) << "the song was not started again";
    std::remove(out.c_str());
    std::remove(wav.c_str());
    std::remove(mod.c_str());
}

// 32 copies of a loud square started at once, written out by SDL's disk driver (in
// the mixer's own float stereo): the final mix stays under -1 dBFS, yet loud.
TEST(Sound, TheFinalMixStaysUnderTheLimitersCeiling) {
    const std::string out = ScratchFile("mix.raw");
    std::remove(out.c_str());
    SetEnv("SDL_AUDIODRIVER", "disk");
    SetEnv("SDL_DISKAUDIOFILE", out.c_str());
    // The blocks come at the pace of real time: SDL on Windows hands out every variable
    // in one buffer, so reading SDL_DISKAUDIODELAY as well would overwrite the file name.
    ASSERT_TRUE(StartSound());
    const std::string wav = WriteBytes("loud.wav", TinyWav());
    Sample* sample = LoadSample(wav.c_str());
    ASSERT_NE(sample, nullptr);
    const size_t before = FileSize(out);
    for (int i = 0; i < 32; ++i) {
        EXPECT_GE(PlaySample(sample), 0);
    }
    // wait until 0.5 s of audio is out after the start, at most 10 s
    const size_t wanted = before + 44100 / 2 * 2 * sizeof(float);
    for (int i = 0; i < 1000 && FileSize(out) < wanted; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    SoundClose();
    FreeSample(sample);
    SetEnv("SDL_AUDIODRIVER", "dummy");

    FILE* file = std::fopen(out.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<float> mix(FileSize(out) / sizeof(float));
    ASSERT_EQ(std::fread(mix.data(), sizeof(float), mix.size(), file), mix.size());
    std::fclose(file);
    ASSERT_GE(mix.size() * sizeof(float), wanted);
    float peak = 0;
    for (float v : mix) {
        peak = std::max(peak, std::fabs(v));
    }
    EXPECT_LT(peak, 0.8913f) << "-1 dBFS";
    EXPECT_GT(peak, 0.8f) << "the stack was not heard";
    std::remove(out.c_str());
    std::remove(wav.c_str());
}

TEST(Sound, TheLinkedMixerMustBeTheOneBuiltWith) {
    UnsetEnv("BRUMBIX_TEST_MIXER_VERSION");
    EXPECT_TRUE(SoundVersionMatches());
    SetEnv("BRUMBIX_TEST_MIXER_VERSION", "2.0.99");
    EXPECT_FALSE(SoundVersionMatches());
    UnsetEnv("BRUMBIX_TEST_MIXER_VERSION");
}

}  // namespace
