// RIFF/WAVE: the "fmt " and "data" chunks, any others skipped.
#include "tools/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "tools/files/input_file.h"

namespace {

// Assembles four bytes, lowest first, whatever the machine's own byte order: 44 AC 00 00 gives
// 44100. The top byte is widened to unsigned before its shift, since as an int a value of 128 or
// more would run into the sign bit. Nothing checks the range, so the caller must know that at + 3
// lies inside b.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

int U16(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8;
}

}  // namespace

void WriteWav16(const std::vector<float>& stereo, int rate, const std::string& path) {
    std::ofstream file(path, std::ios::binary);
    auto u32 = [&file](uint32_t v) {
        const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8),
                               static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
        file.write(bytes, 4);
    };
    auto u16 = [&file](uint16_t v) {
        const char bytes[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
        file.write(bytes, 2);
    };
    const uint32_t data = static_cast<uint32_t>(stereo.size() * 2);
    file.write("RIFF", 4);
    // The RIFF size leaves out its own eight bytes: a 44-byte header less 8 is 36, plus the
    // samples.
    u32(36 + data);
    file.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(static_cast<uint32_t>(rate));
    // Bytes per second: two channels of two bytes make 4 per frame, so 48000 gives 192000.
    u32(static_cast<uint32_t>(rate) * 4);
    u16(4);
    u16(16);
    file.write("data", 4);
    u32(data);
    for (float v : stereo) {
        // The upper clamp stops one step short of 1.0, so full scale becomes 32767. Without it 1.0
        // would scale to 32768, which does not fit and would wrap to -32768.
        u16(static_cast<uint16_t>(
            static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 32767.0f / 32768) * 32768))));
    }
    if (!file) {
        throw std::runtime_error(path + ": cannot write");
    }
}

std::vector<float> ReadWavStereo(const std::string& path, int* rate) {
    const std::string bytes = ReadNamedInputFile(path, kMaxCaptureBytes, "a WAV render");
    const std::vector<uint8_t> b(bytes.begin(), bytes.end());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(&b[8], "WAVE", 4)) {
        throw std::runtime_error(path + ": not a WAV file");
    }
    int format = 0, channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = U32(b, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the buffer, so this subtraction cannot wrap, as
        // body + size might where size_t is narrow. A chunk that claims more bytes than remain
        // ends the walk.
        if (size > b.size() - body) {
            break;
        }
        // At least 16 bytes are needed because the fields below reach up to body + 15.
        if (!std::memcmp(&b[at], "fmt ", 4) && size >= 16) {
            format = U16(b, body);
            channels = U16(b, body + 2);
            *rate = static_cast<int>(U32(b, body + 4));
            bits = U16(b, body + 14);
            if (format == 0xFFFE && size >= 26) {
                format = U16(b, body + 24);  // the extensible format's sub-format
            }
        } else if (!std::memcmp(&b[at], "data", 4)) {
            // The format must already be known here: a data chunk that comes before "fmt " finds
            // channels still 0 and is refused.
            const bool pcm16 = format == 1 && bits == 16, float32 = format == 3 && bits == 32;
            if (channels != 2 || (!pcm16 && !float32)) {
                throw std::runtime_error(path + ": not 16-bit or float stereo PCM");
            }
            // Only 16 or 32 bits get this far, so the divisor is 2 or 4; leftover bytes that do
            // not fill a sample are dropped.
            std::vector<float> out(size / (bits / 8));
            for (size_t i = 0; i < out.size(); ++i) {
                if (pcm16) {
                    // The cast brings back the sign: 65535 becomes -1, and 32768 becomes -32768,
                    // which reads as -1.0.
                    out[i] = static_cast<int16_t>(U16(b, body + 2 * i)) / 32768.0f;
                } else {
                    const uint32_t v = U32(b, body + 4 * i);
                    std::memcpy(&out[i], &v, 4);
                }
            }
            return out;
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: size 5 moves on
        // by 6.
        at = body + size + (size & 1);
    }
    throw std::runtime_error(path + ": no data chunk");
}
