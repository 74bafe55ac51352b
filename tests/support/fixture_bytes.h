// Little files built byte by byte for tests: BMP and WAV headers that claim what a
// test needs, with as few real bytes behind them as it likes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

inline void PutLittleEndian(std::string* bytes, size_t at, uint32_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) {
        (*bytes)[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The 54-byte header of a BMP file (with a 40-byte info header) of the given size.
inline std::string BmpFileHeader(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                                 uint32_t fileSize) {
    std::string bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittleEndian(&bytes, 2, fileSize, 4);
    PutLittleEndian(&bytes, 10, bits <= 8 ? 54 + (4u << bits) : 54, 4);
    PutLittleEndian(&bytes, 14, 40, 4);
    PutLittleEndian(&bytes, 18, static_cast<uint32_t>(width), 4);
    PutLittleEndian(&bytes, 22, static_cast<uint32_t>(height), 4);
    PutLittleEndian(&bytes, 26, 1, 2);
    PutLittleEndian(&bytes, 28, bits, 2);
    PutLittleEndian(&bytes, 30, compression, 4);
    return bytes;
}

constexpr uint16_t kWavPcm = 1;

// The pieces of a RIFF/WAVE file built chunk by chunk, also for files whose chunks
// repeat or stand in an unusual order:
// WaveFile(FormatChunk(...) + FormatChunk(...) + DataChunk(...)).
inline std::string FormatChunk(uint32_t rate, uint16_t channels, uint16_t bits,
                               uint16_t formatTag = kWavPcm) {
    std::string bytes(24, '\0');
    bytes.replace(0, 4, "fmt ");
    PutLittleEndian(&bytes, 4, 16, 4);
    PutLittleEndian(&bytes, 8, formatTag, 2);
    PutLittleEndian(&bytes, 10, channels, 2);
    PutLittleEndian(&bytes, 12, rate, 4);
    PutLittleEndian(&bytes, 16, rate * channels * bits / 8, 4);
    PutLittleEndian(&bytes, 20, static_cast<uint32_t>(channels * bits / 8), 2);
    PutLittleEndian(&bytes, 22, bits, 2);
    return bytes;
}

// A data chunk that claims dataBytes and holds heldBytes of zeros.
inline std::string DataChunk(uint32_t dataBytes, uint32_t heldBytes) {
    std::string bytes(8, '\0');
    bytes.replace(0, 4, "data");
    PutLittleEndian(&bytes, 4, dataBytes, 4);
    bytes.append(heldBytes, '\0');
    return bytes;
}
inline std::string DataChunk(uint32_t dataBytes) {
    return DataChunk(dataBytes, dataBytes);
}

// The RIFF header and the WAVE form type before the chunks.
inline std::string WaveFile(const std::string& chunks) {
    std::string bytes = "RIFF....WAVE" + chunks;
    PutLittleEndian(&bytes, 4, static_cast<uint32_t>(bytes.size() - 8), 4);
    return bytes;
}

// A WAV file (PCM unless another format tag is given) of the given format whose data
// chunk claims dataBytes; only heldBytes of it (zeros) are written, and the RIFF
// length claims the whole.
inline std::string WavFile(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t dataBytes,
                           uint32_t heldBytes, uint16_t formatTag = kWavPcm) {
    std::string bytes =
        WaveFile(FormatChunk(rate, channels, bits, formatTag) + DataChunk(dataBytes, heldBytes));
    PutLittleEndian(&bytes, 4, 36 + dataBytes, 4);
    return bytes;
}

constexpr uint16_t kWavFloat = 3;

// A mono WAV file of float samples at the rate, 32 bits each (as floats) or 64 (as doubles).
inline std::string FloatWavFile(uint32_t rate, uint16_t bits, const std::vector<double>& samples) {
    std::string data;
    for (double sample : samples) {
        uint64_t word = 0;
        if (bits == 32) {
            const float narrow = static_cast<float>(sample);
            uint32_t narrowWord = 0;
            std::memcpy(&narrowWord, &narrow, sizeof narrow);
            word = narrowWord;
        } else {
            std::memcpy(&word, &sample, sizeof sample);
        }
        for (int i = 0; i < bits / 8; ++i) {
            data += static_cast<char>((word >> (8 * i)) & 0xFF);
        }
    }
    return WaveFile(FormatChunk(rate, 1, bits, kWavFloat) +
                    DataChunk(static_cast<uint32_t>(data.size()), 0) + data);
}
