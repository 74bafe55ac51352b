// The memory floors of a frame: for every piece, a memcpy or a memset of exactly the
// bytes that piece writes, into a buffer of the back buffer's size that is uploaded
// at the end of the frame like the back buffer, so that a floor runs in the same
// cache state as the piece it bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/frame_scene.h"

class FrameFloors {
  public:
    // pictureBytes: the back buffer's size; the scene gives each piece's bytes.
    FrameFloors(const FrameScene& scene, size_t pictureBytes);

    // The piece's bytes copied from a picture-sized source (as the background is
    // one) into the picture, going round both from where the last piece stopped.
    // The upload copies the whole picture into a texture-sized buffer.
    void Copy(Piece piece);
    // The same bytes set with memset; the upload is still a copy.
    void Fill(Piece piece);

  private:
    // Bytes starting on a cache line. With source and picture both aligned, every
    // copy moves between equal offsets in a line: glibc's `rep movsb`, which copies
    // of 4 KiB and more take, runs up to 20 times slower on some processors (AMD
    // Zen 3 among them) when the target lies 1 to 31 bytes past the source in its
    // line, and a floor must not measure that.
    struct LineAligned {
        explicit LineAligned(size_t bytes, uint8_t value);
        std::vector<uint8_t> storage;
        uint8_t* data;
        size_t size;
    };
    // The piece's bytes through write(offset, bytes), going round the picture; the
    // upload instead.
    template <class Writer>
    void WriteRound(Piece piece, Writer write);
    void Upload();

    std::vector<size_t> bytes_;
    LineAligned source_;
    LineAligned picture_;
    LineAligned texture_;
    size_t at_ = 0;
};

// Pushes what the nearer caches hold out of them: a write to every line of a buffer
// four times the second-level cache's size.
class CacheEmptier {
  public:
    CacheEmptier();
    void EmptySecondLevel();
    size_t SecondLevelBytes() const { return secondLevel_; }

  private:
    size_t secondLevel_;
    std::vector<uint8_t> scratch_;
    uint8_t next_ = 0;
};
