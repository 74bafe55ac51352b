// A mutation that knows RIFF's chunks, for fuzz_sample: byte flips alone almost never
// make a second format chunk or move the data chunk, and files like that are where a
// check and the mixer can read the same bytes differently. Half the time the input is
// cut into its chunks and a chunk is repeated, added, swapped, dropped or changed
// inside; otherwise, or when the input is no RIFF file, libFuzzer's own mutation runs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/files/little_endian.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

constexpr size_t kRiffHeaderBytes = 12;
constexpr size_t kChunkHeaderBytes = 8;

using Bytes = std::string;

void Put32(Bytes* bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        (*bytes)[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The chunks after the RIFF header, each with its header and padding; what is left
// after the last whole chunk is kept as one piece of its own.
std::vector<Bytes> SplitChunks(const uint8_t* data, size_t size) {
    std::vector<Bytes> chunks;
    size_t at = kRiffHeaderBytes;
    while (at + kChunkHeaderBytes <= size) {
        const uint64_t length = Read32(data + at + 4);
        const uint64_t end = at + kChunkHeaderBytes + length + (length & 1);
        if (end > size) {
            break;
        }
        chunks.emplace_back(reinterpret_cast<const char*>(data + at), end - at);
        at = static_cast<size_t>(end);
    }
    if (at < size) {
        chunks.emplace_back(reinterpret_cast<const char*>(data + at), size - at);
    }
    return chunks;
}

// The formats worth trying: the mixer's own, the extremes, and some it does not know.
constexpr uint16_t kTags[] = {1, 1, 1, 2, 3, 6, 7, 0x11, 0xFFFE, 0x55};
constexpr uint32_t kRates[] = {1, 2, 8000, 11025, 22050, 44100, 48000, 96000, 0x40002422};
constexpr uint16_t kBits[] = {4, 8, 16, 24, 32, 64};

template <typename T, size_t N>
T Pick(std::minstd_rand& random, const T (&values)[N]) {
    return values[random() % N];
}

Bytes FormatChunk(std::minstd_rand& random) {
    const uint16_t tag = Pick(random, kTags);
    const uint16_t channels = static_cast<uint16_t>(random() % 9);
    const uint32_t rate = Pick(random, kRates);
    const uint16_t bits = Pick(random, kBits);
    const uint32_t length = tag == 0xFFFE ? 40 : 16;
    Bytes chunk = "fmt " + Bytes(4 + length, '\0');
    Put32(&chunk, 4, length);
    Put32(&chunk, 8, tag | (static_cast<uint32_t>(channels) << 16));
    Put32(&chunk, 12, rate);
    Put32(&chunk, 16, rate * channels * bits / 8);
    Put32(&chunk, 20, static_cast<uint32_t>(channels * bits / 8) | (uint32_t{bits} << 16));
    if (tag == 0xFFFE) {
        Put32(&chunk, 8 + 24, 1);  // the subformat names PCM
    }
    return chunk;
}

Bytes DataChunk(std::minstd_rand& random) {
    const uint32_t length = static_cast<uint32_t>(random() % 2048);
    Bytes chunk = "data" + Bytes(4 + length + (length & 1), '\0');
    Put32(&chunk, 4, length);
    return chunk;
}

// libFuzzer's mutation of one chunk's body, its length field following.
void MutateInside(Bytes* chunk, size_t maxSize) {
    if (chunk->size() < kChunkHeaderBytes) {
        return;
    }
    Bytes body = chunk->substr(kChunkHeaderBytes);
    const size_t held = body.size();
    body.resize(std::min(std::max(held * 2, size_t{64}), maxSize));
    const size_t length =
        LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(body.data()), held, body.size());
    body.resize(length);
    *chunk = chunk->substr(0, kChunkHeaderBytes) + body;
    Put32(chunk, 4, static_cast<uint32_t>(length));
}

void MutateChunks(std::vector<Bytes>* chunks, std::minstd_rand& random, size_t maxSize) {
    const size_t count = chunks->size();
    const size_t at = count == 0 ? 0 : random() % count;
    const size_t to = random() % (count + 1);
    switch (random() % 6) {
        case 0:  // repeat one
            if (count > 0) {
                const Bytes copy = (*chunks)[at];
                chunks->insert(chunks->begin() + static_cast<std::ptrdiff_t>(to), copy);
            }
            break;
        case 1:
            chunks->insert(chunks->begin() + static_cast<std::ptrdiff_t>(to), FormatChunk(random));
            break;
        case 2:
            chunks->insert(chunks->begin() + static_cast<std::ptrdiff_t>(to), DataChunk(random));
            break;
        case 3:  // swap two
            if (count > 1) {
                std::swap((*chunks)[at], (*chunks)[random() % count]);
            }
            break;
        case 4:
            if (count > 0) {
                chunks->erase(chunks->begin() + static_cast<std::ptrdiff_t>(at));
            }
            break;
        default:
            if (count > 0) {
                MutateInside(&(*chunks)[at], maxSize);
            }
            break;
    }
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    std::minstd_rand random(seed);
    const bool riff = size >= kRiffHeaderBytes && std::memcmp(data, "RIFF", 4) == 0;
    if (!riff || random() % 2 == 0) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    std::vector<Bytes> chunks = SplitChunks(data, size);
    MutateChunks(&chunks, random, maxSize);
    Bytes out(reinterpret_cast<const char*>(data), kRiffHeaderBytes);
    for (const Bytes& chunk : chunks) {
        out += chunk;
    }
    // The RIFF length usually follows the change; sometimes it keeps its old value.
    if (random() % 8 != 0) {
        Put32(&out, 4, static_cast<uint32_t>(out.size() - 8));
    }
    if (out.size() > maxSize) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    std::memcpy(data, out.data(), out.size());
    return out.size();
}
