// Feeds arbitrary bytes to the sound loader as a sample (fuzz_sample) or a song
// (fuzz_song): the acceptance check first, then the game's own loader, which checks
// again and hands the bytes to the mixer on SDL's dummy audio driver. Nothing the check
// accepts may crash the mixer or make it reserve more than a short sample needs (the
// run's -malloc_limit_mb turns such an allocation into a finding); a song that loads is
// started and stopped. The bytes of a sample, read as a mixed block of float stereo, also
// go through the final mix's limiter: whatever they hold, every value out is a finite
// number under its ceiling.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/audio/mix_limiter.h"
#include "platform/audio/sound.h"
#include "platform/audio/sound_check.h"

namespace {

#if defined(BRUMBIX_FUZZ_SONG)
constexpr const char* kTarget = "fuzz_song";
#else
constexpr const char* kTarget = "fuzz_sample";
#endif

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Require(SoundSetOutput(2) && SoundSetWindow() && SoundInit(44100, 32, 0), kTarget,
            "the mixer opens on the dummy driver");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    static MemoryFile file(kTarget);
#if defined(BRUMBIX_FUZZ_SONG)
    const bool acceptable = SongAcceptable(data, size, &why);
    Require(acceptable || !why.empty(), kTarget, "a refused song comes with a reason");
    if (!acceptable) {
        return 0;
    }
    Song* song = LoadSong(file.Hold(data, size).c_str());
    if (song != nullptr) {
        PlaySong(song);
        StopSong(song);
        FreeSong(song);
    }
#else
    std::vector<float> block(size / (2 * sizeof(float)) * 2);  // whole stereo frames
    if (!block.empty()) {
        std::memcpy(block.data(), data, block.size() * sizeof(float));
        MixLimiter limiter;
        LimitMix(&limiter, block.data(), static_cast<int>(block.size() / 2), 2, 44100);
        for (float value : block) {
            Require(std::isfinite(value) && std::fabs(value) < kLimiterCeiling, kTarget,
                    "the limiter puts out finite values under its ceiling");
        }
    }
    const bool acceptable = SampleAcceptable(data, size, &why);
    Require(acceptable || !why.empty(), kTarget, "a refused sample comes with a reason");
    if (!acceptable) {
        return 0;
    }
    Sample* sample = LoadSample(file.Hold(data, size).c_str());
    if (sample != nullptr) {
        FreeSample(sample);
    }
#endif
    return 0;
}
