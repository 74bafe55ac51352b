// libmodplug rendering and channel muting for stem figures.
#include "tools/audio/render.h"

#include <libmodplug/modplug.h>

#include <algorithm>
#include <stdexcept>

#include "tools/audio/mod_file.h"

// Turns module bytes into float audio and silences chosen channels in such bytes; what
// KeepChannels returns can go straight into RenderModule. Rendering sets up libmodplug before
// loading, because the settings apply to modules loaded afterwards, then fills a zeroed 16-bit
// buffer and scales it to floats. A module that fails to load throws std::runtime_error.
std::vector<float> RenderModule(const std::vector<uint8_t>& bytes, int rate, double seconds) {
    ModPlug_Settings settings;
    ModPlug_GetSettings(&settings);
    settings.mFlags = MODPLUG_ENABLE_OVERSAMPLING;
    settings.mChannels = 2;
    settings.mBits = 16;
    settings.mFrequency = rate;
    settings.mResamplingMode = MODPLUG_RESAMPLE_FIR;
    settings.mReverbDepth = 0;
    settings.mReverbDelay = 100;
    settings.mBassAmount = 0;
    settings.mBassRange = 50;
    settings.mSurroundDepth = 0;
    settings.mSurroundDelay = 10;
    settings.mLoopCount = -1;  // position jumps back are followed, as in the mixer
    ModPlug_SetSettings(&settings);
    ModPlugFile* file = ModPlug_Load(bytes.data(), static_cast<int>(bytes.size()));
    if (!file) {
        throw std::runtime_error("libmodplug cannot load the module");
    }
    ModPlug_SetMasterVolume(file, 256);
    const size_t frames = static_cast<size_t>(seconds * rate);
    std::vector<int16_t> pcm(2 * frames);
    size_t done = 0;
    int emptyReads = 0;
    // Two empty reads in a row end the loop, so a module that yields nothing even after the seek
    // cannot keep it spinning. Frames not reached stay zero, which is silence.
    while (done < frames && emptyReads < 2) {
        // A frame takes 4 bytes (two 16-bit channels), hence the factor here and the division of
        // got below.
        const int want = static_cast<int>(std::min<size_t>(frames - done, 4096) * 4);
        const int got = ModPlug_Read(file, pcm.data() + 2 * done, want);
        if (got <= 0) {
            ModPlug_Seek(file, 0);  // the mixer's restart
            ++emptyReads;
            continue;
        }
        emptyReads = 0;
        done += got / 4;
    }
    ModPlug_Unload(file);
    std::vector<float> out(2 * frames);
    std::transform(pcm.begin(), pcm.end(), out.begin(), [](int16_t v) { return v / 32768.0f; });
    return out;
}

std::vector<uint8_t> KeepChannels(const std::vector<uint8_t>& bytes, const std::vector<int>& keep) {
    const ModFile mod = ReadModFile(bytes);
    std::vector<uint8_t> out = bytes;
    for (size_t p = 0; p < mod.patterns.size(); ++p) {
        for (int row = 0; row < 64; ++row) {
            for (int ch = 0; ch < mod.channels; ++ch) {
                if (std::find(keep.begin(), keep.end(), ch) != keep.end()) {
                    continue;
                }
                // Cells lie by pattern, row, then channel, 4 bytes each: with 4 channels, pattern
                // 1, row 2, channel 3 is cell 267, at byte 1084 + 1068 = 2152.
                uint8_t* cell = &out[1084 + ((p * 64 + row) * mod.channels + ch) * 4];
                // keep the effect (timing, jumps) but drop the note, sample and volume
                const bool timing =
                    (cell[2] & 0x0F) == 0xB || (cell[2] & 0x0F) == 0xD || (cell[2] & 0x0F) == 0xF;
                cell[0] = 0;
                cell[1] = 0;
                // The high nibble goes even when the effect stays: 0x1F becomes 0x0F, while 0x1C
                // becomes 0.
                cell[2] = timing ? (cell[2] & 0x0F) : 0;
                cell[3] = timing ? cell[3] : 0;
            }
        }
    }
    return out;
}
