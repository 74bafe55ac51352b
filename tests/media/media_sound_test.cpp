// The samples and modules of media/ load in the game's mixer, and the samples
// have the right lengths and shapes (the modules' structure: media_modules_test).
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/media/media_test_util.h"

namespace {

// Starts SDL audio and the mixer once for the whole suite, then loads the built samples and
// modules by number, 0 to 6. Each sample is loaded twice: through the mixer for its playing time,
// and through SDL alone for its raw wave. Both tests use the device that the suite's set-up opens.
class MediaMixerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // SDL reads this when its audio starts, so it must be set before SDL_Init; the dummy
        // driver needs no sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MOD);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
};

// Every sample loads, lasts 0.05 to 3 seconds and starts and ends at (near)
// silence, so it does not click.
TEST_F(MediaMixerTest, SamplesLoadWithSensibleLengthsAndQuietEnds) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    for (int i = 0; i < 7; ++i) {
        const std::string file = BuiltMediaFile("snd" + std::to_string(i) + ".wav");
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        ASSERT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
        // The mixer converts a chunk to the format of the open device, so the byte count is
        // divided by the queried format, not the file's. At 44100 Hz, stereo and 16 bits, 176400
        // bytes make one second.
        const double seconds =
            static_cast<double>(chunk->alen) / (rate * channels * (SDL_AUDIO_BITSIZE(format) / 8));
        EXPECT_GE(seconds, 0.05) << file;
        EXPECT_LE(seconds, 3.0) << file;
        Mix_FreeChunk(chunk);

        SDL_AudioSpec wav;
        Uint8* data = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(file.c_str(), &wav, &data, &length), nullptr) << file;
        ASSERT_EQ(wav.format, AUDIO_S16LSB) << file;
        // Four bytes are two 16-bit samples, so s[0] and s[n - 1] exist.
        ASSERT_GE(length, 4u);
        const Sint16* s = reinterpret_cast<const Sint16*>(data);
        const size_t n = length / 2;
        int peak = 0;
        for (size_t k = 0; k < n; ++k) {
            peak = std::max(peak, std::abs(static_cast<int>(s[k])));
        }
        EXPECT_GT(peak, 8000) << file << " is too quiet";
        EXPECT_LT(std::abs(s[0]), 300) << file << " starts with a click";
        EXPECT_LT(std::abs(s[n - 1]), 300) << file << " ends with a click";
        SDL_FreeWAV(data);
    }
}

TEST_F(MediaMixerTest, ModulesLoadInTheMixer) {
    for (int i = 0; i < 7; ++i) {
        const std::string file = BuiltMediaFile("mus" + std::to_string(i) + ".mod");
        Mix_Music* music = Mix_LoadMUS(file.c_str());
        ASSERT_NE(music, nullptr) << file << ": " << Mix_GetError();
        Mix_FreeMusic(music);
    }
}

}  // namespace
