// The BMP header check made before any picture memory is reserved.
#include "platform/graphics/bmp_check.h"

#include "platform/files/little_endian.h"

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kCoreHeaderBytes = 12;  // the old OS/2 header: 16-bit sides
constexpr size_t kInfoHeaderBytes = 40;
constexpr uint32_t kCompressionRgb = 0;
constexpr uint32_t kCompressionRle8 = 1;
constexpr uint32_t kCompressionRle4 = 2;
constexpr uint32_t kCompressionBitFields = 3;
// Run-length data cannot describe more pixels than this per byte of file
// (a count byte of 255 and one colour byte per pair).
constexpr uint64_t kRlePixelsPerByte = 256;

}  // namespace

bool BmpHeaderFits(const uint8_t* header, size_t headerBytes, uint64_t fileSize) {
    if (header == nullptr || headerBytes < kFileHeaderBytes + 4 || fileSize < headerBytes ||
        header[0] != 'B' || header[1] != 'M') {
        return false;
    }
    const uint64_t dataOffset = Read32(header + 10);
    const uint32_t infoSize = Read32(header + kFileHeaderBytes);
    int64_t width = 0;
    int64_t height = 0;
    uint32_t bitCount = 0;
    uint32_t compression = kCompressionRgb;
    if (infoSize == kCoreHeaderBytes) {
        if (headerBytes < kFileHeaderBytes + kCoreHeaderBytes) {
            return false;
        }
        width = Read16(header + 18);
        height = Read16(header + 20);
        bitCount = Read16(header + 24);
    } else if (infoSize >= kInfoHeaderBytes) {
        if (headerBytes < kFileHeaderBytes + kInfoHeaderBytes) {
            return false;
        }
        width = static_cast<int32_t>(Read32(header + 18));
        height = static_cast<int32_t>(Read32(header + 22));
        bitCount = Read16(header + 28);
        compression = Read32(header + 30);
    } else {
        return false;
    }
    if (height < 0) {
        height = -height;  // a top-down picture
    }
    if (width <= 0 || height <= 0 || width > kBmpMaxSide || height > kBmpMaxSide) {
        return false;
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32) {
        return false;
    }
    if (dataOffset > fileSize) {
        return false;
    }
    const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (pixels * kBmpDecodedBytesPerPixel > kBmpMaxDecodedBytes) {
        return false;
    }
    if (compression == kCompressionRgb || compression == kCompressionBitFields) {
        const uint64_t rowBytes = ((static_cast<uint64_t>(width) * bitCount + 31) / 32) * 4;
        return dataOffset + rowBytes * static_cast<uint64_t>(height) <= fileSize;
    }
    if (compression == kCompressionRle8 || compression == kCompressionRle4) {
        return pixels <= (fileSize - dataOffset) * kRlePixelsPerByte;
    }
    // Other compressions (JPEG or PNG inside a BMP) SDL does not read anyway.
    return false;
}
