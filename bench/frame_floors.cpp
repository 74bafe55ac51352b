// Memcpy and memset floors of each piece of a frame, and the emptying of the
// second-level cache for the cold frames.
#include "bench/frame_floors.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

// The alignment of the buffers and the stride of the emptying writes, in bytes.
constexpr size_t kLine = 64;
// Used when sysconf reports zero or an error for the cache size.
constexpr size_t kFallbackSecondLevel = 1 << 20;

}  // namespace

// Allocates one line more than asked, so that data can move up to the next boundary and still have
// size bytes behind it. An address 16 past a boundary moves by 48; one already on a boundary moves
// by 0, thanks to the outer remainder.
FrameFloors::LineAligned::LineAligned(size_t bytes, uint8_t value)
    : storage(bytes + kLine, value), size(bytes) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(storage.data());
    data = storage.data() + (kLine - at % kLine) % kLine;
}

FrameFloors::FrameFloors(const FrameScene& scene, size_t pictureBytes)
    : source_(pictureBytes, 0x5A), picture_(pictureBytes, 0), texture_(pictureBytes, 0) {
    for (int i = 0; i < kPieceCount; ++i) {
        bytes_.push_back(scene.BytesWritten(static_cast<Piece>(i)));
    }
}

// Splits a piece at the end of the picture. With at_ at 600000, a piece of 40000 bytes is written
// as 14400 bytes there and 25600 from the start, leaving at_ at 25600.
template <class Writer>
void FrameFloors::WriteRound(Piece piece, Writer write) {
    if (piece == Piece::kUpload) {
        Upload();
        return;
    }
    size_t left = bytes_[static_cast<size_t>(piece)];
    while (left > 0) {
        const size_t n = std::min(left, picture_.size - at_);
        write(at_, n);
        left -= n;
        at_ = (at_ + n) % picture_.size;
    }
}

void FrameFloors::Copy(Piece piece) {
    WriteRound(piece, [this](size_t at, size_t n) {
        std::memcpy(picture_.data + at, source_.data + at, n);
    });
}

void FrameFloors::Fill(Piece piece) {
    WriteRound(piece, [this](size_t at, size_t n) { std::memset(picture_.data + at, 0x33, n); });
}

void FrameFloors::Upload() {
    std::memcpy(texture_.data, picture_.data, picture_.size);
    // Every frame starts again at offset 0, so each one touches the same bytes.
    at_ = 0;
}

CacheEmptier::CacheEmptier() {
    const long reported = sysconf(_SC_LEVEL2_CACHE_SIZE);
    secondLevel_ = reported > 0 ? static_cast<size_t>(reported) : kFallbackSecondLevel;
    scratch_.assign(4 * secondLevel_, 0);
}

void CacheEmptier::EmptySecondLevel() {
    // One store per line is enough to make every line the scratch buffer's.
    volatile uint8_t* bytes = scratch_.data();
    for (size_t i = 0; i < scratch_.size(); i += kLine) {
        bytes[i] = next_;
    }
    ++next_;
}
