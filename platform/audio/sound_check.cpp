// What a sample or song file must look like before the mixer is given it.
#include "platform/audio/sound_check.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/files/little_endian.h"

namespace {

// The mixer's output: every sample is converted to this when it loads.
constexpr uint64_t kMixRate = 44100;
constexpr uint64_t kMixBytesPerFrame = 8;  // stereo, 32-bit float
constexpr uint64_t kSampleMaxDecodedBytes = kSampleMaxSeconds * kMixRate * kMixBytesPerFrame;

constexpr size_t kRiffHeaderBytes = 12;
constexpr size_t kChunkHeaderBytes = 8;
constexpr size_t kFormatMinBytes = 16;
constexpr size_t kExtensibleFormatBytes = 40;
constexpr size_t kExtensibleTagOffset = 24;

constexpr uint16_t kFormatPcm = 0x0001;
constexpr uint16_t kFormatMsAdpcm = 0x0002;
constexpr uint16_t kFormatFloat = 0x0003;
constexpr uint16_t kFormatALaw = 0x0006;
constexpr uint16_t kFormatMuLaw = 0x0007;
constexpr uint16_t kFormatImaAdpcm = 0x0011;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// The encodings the mixer's WAV reader decodes, with the sample widths it takes.
// ADPCM counts its 4 bits per sample, which overstates the length a little (block
// headers hold fewer samples per byte): the check errs on the short side.
struct WaveEncoding {
    uint16_t tag;
    uint16_t bits[4];
};
constexpr WaveEncoding kWaveEncodings[] = {
    {kFormatPcm, {8, 16, 24, 32}}, {kFormatFloat, {32, 64, 0, 0}}, {kFormatALaw, {8, 0, 0, 0}},
    {kFormatMuLaw, {8, 0, 0, 0}},  {kFormatMsAdpcm, {4, 0, 0, 0}}, {kFormatImaAdpcm, {4, 0, 0, 0}},
};
constexpr uint16_t kMaxChannels = 8;

bool Refuse(std::string* why, const char* reason) {
    if (why != nullptr) {
        *why = reason;
    }
    return false;
}

bool EncodingKnown(uint32_t tag, uint32_t bits) {
    for (const WaveEncoding& encoding : kWaveEncodings) {
        if (encoding.tag != tag) {
            continue;
        }
        for (uint16_t width : encoding.bits) {
            if (width != 0 && width == bits) {
                return true;
            }
        }
    }
    return false;
}

struct WaveFormat {
    uint32_t tag = 0;
    uint32_t channels = 0;
    uint32_t rate = 0;
    uint32_t bits = 0;
};

bool ReadFormat(const uint8_t* chunk, uint32_t chunkSize, WaveFormat* format, std::string* why) {
    if (chunkSize < kFormatMinBytes) {
        return Refuse(why, "format chunk too short");
    }
    format->tag = Read16(chunk);
    format->channels = Read16(chunk + 2);
    format->rate = Read32(chunk + 4);
    format->bits = Read16(chunk + 14);
    if (format->tag == kFormatExtensible) {
        if (chunkSize < kExtensibleFormatBytes) {
            return Refuse(why, "format chunk too short");
        }
        format->tag = Read16(chunk + kExtensibleTagOffset);
    }
    if (!EncodingKnown(format->tag, format->bits)) {
        return Refuse(why, "sample encoding not supported");
    }
    if (format->channels == 0 || format->channels > kMaxChannels || format->rate == 0) {
        return Refuse(why, "sample format out of range");
    }
    return true;
}

// A module's signature: where it stands in the file and what it reads.
struct ModuleSignature {
    size_t offset;
    const char* text;
};
constexpr ModuleSignature kModuleSignatures[] = {
    {1080, "M.K."}, {1080, "M!K!"}, {1080, "FLT4"},           {1080, "FLT8"},
    {1080, "4CHN"}, {1080, "6CHN"}, {1080, "8CHN"},           {1080, "CD81"},
    {1080, "OKTA"}, {1080, "OCTA"}, {0, "Extended Module: "},  // FastTracker 2
    {44, "SCRM"},                                              // Scream Tracker 3
    {0, "IMPM"},                                               // Impulse Tracker
};
constexpr size_t kModSignatureOffset = 1080;
constexpr size_t kModSignatureBytes = 4;

bool SignatureAt(const uint8_t* bytes, size_t size, size_t offset, const char* text) {
    const size_t length = std::strlen(text);
    return offset + length <= size && std::memcmp(bytes + offset, text, length) == 0;
}

// A float sample that is NaN or infinite, or a double past the float range the mix runs
// in (it would be infinite there), carries no sound: the whole sample is refused.
bool FloatSamplesFinite(const uint8_t* data, uint32_t size, uint32_t bits) {
    if (bits == 32) {
        for (uint32_t at = 0; at + 4 <= size; at += 4) {
            // An exponent of all ones is an infinity or a NaN.
            if (((Read32(data + at) >> 23) & 0xFF) == 0xFF) {
                return false;
            }
        }
        return true;
    }
    for (uint32_t at = 0; at + 8 <= size; at += 8) {
        const uint64_t word =
            Read32(data + at) | (static_cast<uint64_t>(Read32(data + at + 4)) << 32);
        double value = 0;
        std::memcpy(&value, &word, sizeof value);
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
            return false;
        }
    }
    return true;
}

bool IsDigit(uint8_t c) {
    return c >= '0' && c <= '9';
}

// "12CH", "32CN" and the like: ProTracker-style modules with more channels.
bool ManyChannelModSignature(const uint8_t* bytes, size_t size) {
    if (kModSignatureOffset + kModSignatureBytes > size) {
        return false;
    }
    const uint8_t* s = bytes + kModSignatureOffset;
    return IsDigit(s[0]) && IsDigit(s[1]) && s[2] == 'C' && (s[3] == 'H' || s[3] == 'N');
}

}  // namespace

bool SampleAcceptable(const uint8_t* bytes, size_t size, std::string* why) {
    if (bytes == nullptr || size < kRiffHeaderBytes || std::memcmp(bytes, "RIFF", 4) != 0 ||
        std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        return Refuse(why, "not a RIFF/WAVE file");
    }
    WaveFormat format;
    bool haveFormat = false;
    size_t at = kRiffHeaderBytes;
    while (at + kChunkHeaderBytes <= size) {
        const uint8_t* chunk = bytes + at;
        const uint32_t chunkSize = Read32(chunk + 4);
        const size_t available = size - at - kChunkHeaderBytes;
        // The mixer takes the first format chunk and skips any later one, so the length
        // is judged by the first one too.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFormat) {
            if (chunkSize > available) {
                return Refuse(why, "format chunk cut short");
            }
            if (!ReadFormat(chunk + kChunkHeaderBytes, chunkSize, &format, why)) {
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                return Refuse(why, "data before the format chunk");
            }
            // The length the header claims decides, not what the file holds: the
            // reader reserves the claimed size before it reads, so a claim beyond the
            // file's end is refused too.
            const uint64_t frames =
                static_cast<uint64_t>(chunkSize) * 8 / (format.bits * format.channels);
            const uint64_t decodedBytes = frames * kMixRate / format.rate * kMixBytesPerFrame;
            if (decodedBytes > kSampleMaxDecodedBytes) {
                return Refuse(why, "longer than 30 seconds");
            }
            if (chunkSize > available) {
                return Refuse(why, "data chunk longer than the file");
            }
            if (format.tag == kFormatFloat &&
                !FloatSamplesFinite(chunk + kChunkHeaderBytes, chunkSize, format.bits)) {
                return Refuse(why, "float samples that are not finite");
            }
            return true;
        }
        // Chunks are padded to an even length.
        const uint64_t next =
            static_cast<uint64_t>(at) + kChunkHeaderBytes + chunkSize + (chunkSize & 1);
        if (next > size) {
            break;
        }
        at = static_cast<size_t>(next);
    }
    return Refuse(why, haveFormat ? "no data chunk" : "no format chunk");
}

bool SongAcceptable(const uint8_t* bytes, size_t size, std::string* why) {
    if (bytes != nullptr) {
        for (const ModuleSignature& signature : kModuleSignatures) {
            if (SignatureAt(bytes, size, signature.offset, signature.text)) {
                return true;
            }
        }
        if (ManyChannelModSignature(bytes, size)) {
            return true;
        }
    }
    return Refuse(why, "not a tracker module");
}
