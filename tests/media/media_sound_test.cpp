// The samples and modules of media/ load in the game's mixer, have the right
// lengths and shapes, and the modules are four-channel ProTracker files that
// play at least 45 seconds before they loop.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "tests/media/media_test_util.h"

namespace {

class MediaMixerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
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

std::vector<unsigned char> ReadBytes(const std::string& path) {
    const std::string bytes = ReadFile(path);
    return {bytes.begin(), bytes.end()};
}

// ProTracker layout: "M.K." at 1080, the order list loops to its start, and
// every pattern the order list names is stored.
TEST(MediaModules, AreProTrackerModulesThatLoopToTheStart) {
    for (int i = 0; i < 7; ++i) {
        const std::string file = BuiltMediaFile("mus" + std::to_string(i) + ".mod");
        std::vector<unsigned char> b = ReadBytes(file);
        ASSERT_GE(b.size(), 1084u + 1024u) << file;
        EXPECT_EQ(std::string(b.begin() + 1080, b.begin() + 1084), "M.K.") << file;
        const int orders = b[950];
        EXPECT_GE(orders, 1) << file;
        EXPECT_EQ(b[951], 127) << file;
        int patterns = 0;
        for (int k = 0; k < 128; ++k) {
            patterns = std::max(patterns, b[952 + k] + 1);
        }
        size_t samples = 0;
        for (int k = 0; k < 31; ++k) {
            const size_t at = 20 + 30 * k + 22;
            samples += 2u * ((b[at] << 8) | b[at + 1]);
        }
        EXPECT_EQ(b.size(), 1084u + 1024u * patterns + samples) << file;
    }
}

// The value of a "Name......: value" line of openmpt123's --info output, or "".
std::string InfoField(const std::string& out, const std::string& name) {
    size_t at = out.find("\n" + name + ".");
    if (at == std::string::npos) {
        return "";
    }
    size_t colon = out.find(':', at);
    size_t end = out.find('\n', colon);
    std::string v = out.substr(colon + 1, end - colon - 1);
    size_t first = v.find_first_not_of(' ');
    return first == std::string::npos ? "" : v.substr(first);
}

// libopenmpt's reading: four channels and at least 45 seconds before the loop.
TEST(MediaModules, OpenMptReportsFourChannelsAndAtLeast45Seconds) {
    std::set<std::string> titles;
    for (int i = 0; i < 7; ++i) {
        const std::string file = BuiltMediaFile("mus" + std::to_string(i) + ".mod");
        const std::string command = std::string(OPENMPT123_PATH) + " --info '" + file + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buf[512];
        while (fgets(buf, sizeof buf, pipe)) {
            out += buf;
        }
        ASSERT_EQ(pclose(pipe), 0) << command << "\n" << out;
        EXPECT_EQ(InfoField(out, "Channels"), "4") << file << "\n" << out;
        const std::string duration = InfoField(out, "Duration");  // mm:ss.sss
        const size_t colon = duration.find(':');
        ASSERT_NE(colon, std::string::npos) << out;
        EXPECT_GE(std::stoi(duration.substr(0, colon)) * 60 + std::stod(duration.substr(colon + 1)),
                  45.0)
            << file;
        titles.insert(InfoField(out, "Title"));
    }
    EXPECT_EQ(titles.size(), 7u) << "each module is its own piece";
}

}  // namespace
