// A PNG writer for 24-bit RGB: the signature, one IHDR, one IDAT of the rows deflated
// by zlib, and IEND. Every row is stored with the Sub filter (each byte less the one
// three to its left), which suits the flat runs of pixel art; the compression level is
// fixed, so the bytes depend on the pixels alone.
#include "platform/graphics/png_writer.h"

#include <zlib.h>

namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kBytesPerPixel = 3;
constexpr uint8_t kBitDepth = 8;
constexpr uint8_t kColourTypeRgb = 2;
constexpr uint8_t kFilterSub = 1;
constexpr int kCompressionLevel = 6;
// A PNG's sides are at most 2^31 - 1; far larger than any picture the game makes.
constexpr int kMaxSide = 1 << 16;

void Append32(std::vector<uint8_t>* out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out->push_back(static_cast<uint8_t>(value >> shift));
    }
}

// A chunk: its length, its type and data, and the CRC of type and data.
void AppendChunk(std::vector<uint8_t>* out, const char type[4], const uint8_t* data, size_t size) {
    Append32(out, static_cast<uint32_t>(size));
    const size_t typeAt = out->size();
    out->insert(out->end(), type, type + 4);
    out->insert(out->end(), data, data + size);
    const uLong crc = crc32(0L, out->data() + typeAt, static_cast<uInt>(size + 4));
    Append32(out, static_cast<uint32_t>(crc));
}

// The rows as PNG filters them: a filter byte, then each byte less its left neighbour.
std::vector<uint8_t> FilterRows(const uint8_t* rgb, int width, int height, int pitch) {
    const size_t rowBytes = static_cast<size_t>(width) * kBytesPerPixel;
    std::vector<uint8_t> rows((rowBytes + 1) * static_cast<size_t>(height));
    uint8_t* out = rows.data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgb + static_cast<size_t>(y) * static_cast<size_t>(pitch);
        *out++ = kFilterSub;
        for (size_t i = 0; i < rowBytes; ++i) {
            const uint8_t left = i >= kBytesPerPixel ? row[i - kBytesPerPixel] : 0;
            *out++ = static_cast<uint8_t>(row[i] - left);
        }
    }
    return rows;
}

}  // namespace

std::vector<uint8_t> EncodePng(const uint8_t* rgb, int width, int height, int pitch) {
    if (rgb == nullptr || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        pitch < width * kBytesPerPixel) {
        return {};
    }
    const std::vector<uint8_t> rows = FilterRows(rgb, width, height, pitch);
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()),
                  kCompressionLevel) != Z_OK) {
        return {};
    }
    std::vector<uint8_t> header;
    Append32(&header, static_cast<uint32_t>(width));
    Append32(&header, static_cast<uint32_t>(height));
    // Bit depth, colour type, then compression, filter and interlace methods 0.
    header.insert(header.end(), {kBitDepth, kColourTypeRgb, 0, 0, 0});

    std::vector<uint8_t> file(kSignature, kSignature + sizeof kSignature);
    file.reserve(sizeof kSignature + 3 * 12 + header.size() + packedSize);
    AppendChunk(&file, "IHDR", header.data(), header.size());
    AppendChunk(&file, "IDAT", packed.data(), packedSize);
    AppendChunk(&file, "IEND", nullptr, 0);
    return file;
}
