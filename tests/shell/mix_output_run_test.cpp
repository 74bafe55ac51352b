// What the real game sends to the sound device, taken from SDL's disk driver (the mixer's
// float stereo): float samples holding NaN, infinities or 3e38 never put a value on the
// device that is not a finite number under the limiter's ceiling.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/shell_fixtures.h"
#include "tests/support/fixture_bytes.h"
#include "tests/support/game_states.h"
#include "tests/support/script_to_play.h"

namespace {

constexpr int kRate = 44100;
constexpr float kCeiling = 0.8912f;  // -1 dBFS, the limiter's
// Audio out after the level began: the level-start sample (0.5 s) is mixed whole by then.
constexpr long kAfterPlayBytes = kRate * 2 * sizeof(float) * 7 / 10;

long FileSize(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

// The player walks right into a wall of exit tiles, so the level ends in its first frames
// and the game waits in the next level's intro: the sample of the level start goes on
// sounding there, with no play lines piling up in the trace while the device takes its time.
std::string LevelEndingAtOnce() {
    std::vector<std::string> rows = EmptyTextLevel(20, 15);
    for (int row = 8; row < 14; ++row) {
        rows[row] = "....E";
    }
    rows[12] = ".P..E";
    rows[14] = std::string(20, '#');
    return TextLevelFile(rows);
}

// Half a second of a 440 Hz tone at half scale, with `odd` in place of every 500th sample.
std::vector<double> ToneWith(double odd) {
    std::vector<double> samples(kRate / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = i % 500 == 250 ? odd : 0.5 * std::sin(6.283185307 * 440.0 * i / kRate);
    }
    return samples;
}

TEST(MixOutputRun, FloatSamplesThatAreNoNumbersNeverReachTheDevice) {
    const struct {
        const char* name;
        double odd;
        bool refused;  // the sample is refused and play stays silent
    } cases[] = {
        {"NaN", std::nan(""), true},
        {"infinity", std::numeric_limits<double>::infinity(), true},
        {"minus infinity", -std::numeric_limits<double>::infinity(), true},
        {"3e38", 3e38, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        WriteGermanTextTables(folder);  // no song files: the sample alone is heard
        folder.WriteFile("media/lvl0.map", LevelEndingAtOnce());
        folder.WriteFile("media/lvl1.map", QuietLevel());
        folder.WriteFile("media/snd0.wav", FloatWavFile(kRate, 32, ToneWith(c.odd)));
        const std::string out = folder.Path() + "/device.raw";
        // The intro runs through hundreds of thousands of updates a second without a display
        // to wait for; the cap is far past the wait below.
        GameLaunch launch(ScriptToPlay(kToPlayInSteps, {{21, "right down"}}),
                          {"--max-updates", "1000000000"});
        launch.env = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + out};
        GameProcess game(folder, launch);
        ASSERT_TRUE(WaitForTraceText(folder, "\"from\":6,\"to\":5,\"level\":1"))
            << "the level did not end into the next intro";
        // The disk driver writes at the sound's own pace: wait until what the level start
        // began has been written, then end the game.
        const long wanted = FileSize(out) + kAfterPlayBytes;
        while (FileSize(out) < wanted && game.Running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(game.Signal(SIGTERM));
        const GameRun run = game.Finish();
        EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.errorText;

        const std::vector<nlohmann::json> sounds = run.Lines("sound");
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds[0].at("file"), "media/snd0.wav");
        const std::vector<nlohmann::json> refused = run.Lines("refused");
        ASSERT_EQ(refused.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(refused[0].at("file"), "media/snd0.wav");
            EXPECT_EQ(refused[0].at("why"), "float samples that are not finite");
        }

        const std::string device = ReadFile(out);
        ASSERT_GE(static_cast<long>(device.size()), kAfterPlayBytes);
        std::vector<float> mix(device.size() / sizeof(float));
        std::memcpy(mix.data(), device.data(), mix.size() * sizeof(float));
        size_t notFinite = 0;
        float peak = 0;
        for (float v : mix) {
            notFinite += std::isfinite(v) ? 0 : 1;
            peak = std::isfinite(v) ? std::max(peak, std::fabs(v)) : peak;
        }
        EXPECT_EQ(notFinite, 0u) << "of " << mix.size();
        EXPECT_LT(peak, kCeiling);
        // 3e38 is a number: the sample is heard, held down by the limiter.
        if (c.refused) {
            EXPECT_EQ(peak, 0.0f);
        } else {
            EXPECT_GT(peak, 0.1f);
        }
    }
}

}  // namespace
